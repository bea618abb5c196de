#include "animator.h"

#include <algorithm>
#include <span>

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
    ++version_;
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

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The old controller's clips may go with it, and with them what their events resolved to,
    // which a dispatch in progress may be walking: the clip stops, so that dispatch gives up.
    Stop();
    controller_ = std::move(controller);
    if (targets_.size() > 1) targets_.resize(1);
    playingTargets_ = 0;
    targetsControllerVersion_ = controller_ ? controller_->Version() : 0;
}

void Animator::SetTrigger(int32_t id) {
    if (!controller_) return;
    if (const AnimationClip* clip = controller_->ClipFor(id)) {
        lastTrigger_ = id;
        PlayClip(*clip, true);
    }
}

void Animator::PlayClip(const AnimationClip& clip, bool controllersClip) {
    clip_ = &clip;
    ++playSerial_;
    time_ = 0.0f;
    startPosition_ = GetTransform().LocalPosition();
    startRotation_ = GetTransform().LocalRotation();
    playingTargets_ = Bind(clip, controllersClip);
    ApplyPose(0.0f);
    if (IsActiveAndEnabled()) GetEngine().RegisterAnimator(*this);
}

void Animator::Stop() {
    clip_ = nullptr;
    ++playSerial_;
}

size_t Animator::Bind(const AnimationClip& clip, bool controllersClip) {
    if (targets_.empty()) targets_.emplace_back();
    const uint32_t controllerVersion = controller_ ? controller_->Version() : 0;
    const uint32_t componentsVersion = GetSceneObject().ComponentsVersion();
    if (controllerVersion != targetsControllerVersion_ || componentsVersion != targetsComponentsVersion_) {
        targets_.resize(1);  // resolved against what is no longer there
        targetsControllerVersion_ = controllerVersion;
        targetsComponentsVersion_ = componentsVersion;
    }
    size_t slot = 0;
    if (controllersClip) {
        for (slot = 1; slot < targets_.size(); ++slot)
            if (targets_[slot].IsFor(&clip, clip.events.size())) return slot;
        targets_.emplace_back();
    }
    targets_[slot].Resolve(clip, GetSceneObject(), resolveScratch_);
    return slot;
}

const ClipEventTargets& Animator::PlayingTargets(const AnimationClip& clip) {
    // Components added since the clip was bound (by an earlier event, say) take part too.
    const bool stale = playingTargets_ >= targets_.size() ||
                       !targets_[playingTargets_].IsFor(&clip, clip.events.size()) ||
                       GetSceneObject().ComponentsVersion() != targetsComponentsVersion_ ||
                       (controller_ ? controller_->Version() : 0) != targetsControllerVersion_;
    if (stale) playingTargets_ = Bind(clip, playingTargets_ != 0);
    return targets_[playingTargets_];
}

void Animator::ApplyPose(float time) {
    Transform& t = GetTransform();
    if (!clip_->positionOffset.Empty()) t.SetLocalPosition(startPosition_ + clip_->positionOffset.Sample(time));
    if (!clip_->rotationOffset.Empty())
        t.SetLocalRotation(startRotation_ * QuatFromEuler(clip_->rotationOffset.Sample(time)));
    if (!clip_->scale.Empty()) t.SetLocalScale(clip_->scale.Sample(time));
}

void Animator::Advance(float deltaTime) {
    if (!clip_) return;
    const AnimationClip& clip = *clip_;
    const uint32_t pass = playSerial_;
    const float before = time_;
    const float after = std::min(time_ + deltaTime, clip.duration);
    time_ = after;
    ApplyPose(after);
    if (after >= clip.duration) clip_ = nullptr;  // before the events: an event may start the next clip
    for (uint32_t e = 0; e < clip.events.size(); ++e) {
        // Events in (before, after]; an event at time 0 fires on the first advance.
        const float at = clip.events[e].time;
        const bool due = (at > before || (before == 0.0f && at == 0.0f)) && at <= after;
        if (!due) continue;
        const std::span<const ClipEventTargets::Target> targets = PlayingTargets(clip).Of(e);
        for (size_t t = 0; t < targets.size(); ++t) {
            // A copy: the call may play a clip, which may resolve into the storage we read from.
            const ClipEventTargets::Target call = targets[t];
            call();
            // Stopped, replayed, or put away with its object: the rest of this pass is void.
            if (playSerial_ != pass || !IsActiveAndEnabled()) return;
        }
    }
}

void Animator::OnEnable() {
    if (controller_ && controller_->EntryClip()) PlayClip(*controller_->EntryClip(), true);
    else if (clip_) GetEngine().RegisterAnimator(*this);
}

void Animator::OnDisable() {
    Stop();  // a pooled piece starts from its entry state next time
    GetEngine().UnregisterAnimator(*this);
}

}  // namespace Kelvane
