#include "animator.h"

#include "engine.h"

namespace Kelvane {

Vec3 Vec3Track::Sample(float time) const {
    if (keys.empty()) return Vec3(0.0f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.time - a.time;
            const float t = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

void AnimatorController::SetTriggerClip(std::string_view trigger, std::shared_ptr<const AnimationClip> clip) {
    clips_[Animator::StringToHash(trigger)] = std::move(clip);
}

const AnimationClip* AnimatorController::ClipFor(int32_t triggerId) const {
    auto it = clips_.find(triggerId);
    return it == clips_.end() ? nullptr : it->second.get();
}

int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across builds and platforms.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return int32_t(h);
}

void Animator::SetTrigger(int32_t id) {
    if (!controller_) return;
    if (const AnimationClip* clip = controller_->ClipFor(id)) {
        lastTrigger_ = id;
        Play(*clip);
    }
}

void Animator::Play(const AnimationClip& clip) {
    clip_ = &clip;
    time_ = 0.0f;
    startPosition_ = transform().LocalPosition();
    startRotation_ = transform().LocalRotation();
    ApplyPose(0.0f);
    if (IsActiveAndEnabled()) GetEngine().RegisterAnimator(*this);
}

void Animator::ApplyPose(float time) {
    Transform& t = transform();
    if (!clip_->positionOffset.Empty()) t.SetLocalPosition(startPosition_ + clip_->positionOffset.Sample(time));
    if (!clip_->rotationOffset.Empty())
        t.SetLocalRotation(startRotation_ * QuatFromEuler(clip_->rotationOffset.Sample(time)));
    if (!clip_->scale.Empty()) t.SetLocalScale(clip_->scale.Sample(time));
}

void Animator::Advance(float deltaTime) {
    if (!clip_) return;
    const AnimationClip* clip = clip_;
    const float before = time_;
    const float after = std::min(time_ + deltaTime, clip->duration);
    time_ = after;
    ApplyPose(after);
    const bool ended = after >= clip->duration;
    if (ended) clip_ = nullptr;  // before the events: an event may start the next clip
    for (const AnimationEvent& e : clip->events) {
        // Events in (before, after]; an event at time 0 fires on the first advance.
        const bool due = (e.time > before || (before == 0.0f && e.time == 0.0f)) && e.time <= after;
        if (due) sceneObject().SendMessage(e.operation);
        if (clip_ != nullptr && clip_ != clip) return;  // an event restarted the animator
        if (ended && clip_ == clip) return;
    }
}

void Animator::OnEnable() {
    if (controller_ && controller_->EntryClip()) Play(*controller_->EntryClip());
    else if (clip_) GetEngine().RegisterAnimator(*this);
}

void Animator::OnDisable() {
    clip_ = nullptr;  // a pooled piece starts from its entry state next time
    GetEngine().UnregisterAnimator(*this);
}

}  // namespace Kelvane
