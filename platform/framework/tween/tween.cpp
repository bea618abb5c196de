/*
 * Keeps running tweens and delayed calls as records in numbered slots and advances them from two
 * engine frame hooks. A handle names a slot together with its generation; Finish raises the
 * generation, so old handles stop resolving, and the slot is freed only by Reclaim at the end of a
 * pass. The lists tweens_ and calls_ hold the slots in creation order. Callbacks may start or kill
 * tweens, so loops that run them go by index or over a collected list. A TweenLifetimeLink on a
 * linked object ends tweens when that object is disabled or destroyed.
 */
#include "platform/framework/tween/tween.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/framework/pool/pooled_object.h"
#include "platform/framework/tween/tween_lifetime_link.h"

namespace Kelvane {
namespace {

// The tolerance of routine waits: a tween and a wait of the same length end in the same frame.
constexpr double kTimeTolerance = 1e-6;

// Every value type is widened to four floats, so one line in Apply can interpolate all of them.
// Unused places hold 0.
Vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
Vec4 Pack(Vec2 v) { return {v.x, v.y, 0.0f, 0.0f}; }
Vec4 Pack(Vec3 v) { return {v.x, v.y, v.z, 0.0f}; }
Vec4 Pack(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

// The record kind that holds values of type T.
template <class T>
constexpr TweenService::Kind TweenService::KindOf() {
    if constexpr (std::is_same_v<T, float>) return Kind::Float;
    else if constexpr (std::is_same_v<T, Vec2>) return Kind::Vec2;
    else if constexpr (std::is_same_v<T, Vec3>) return Kind::Vec3;
    else {
        static_assert(std::is_same_v<T, Color>, "tweens hold floats, Vec2, Vec3 or Color");
        return Kind::Color;
    }
}

// ---- handle ----

bool TweenHandle::IsActive() const { return service_ && service_->Resolve(*this) != nullptr; }

void TweenHandle::Kill(bool complete) {
    // An empty handle, or one whose record has ended, makes this and the setters below do nothing.
    if (!service_) return;
    if (auto* r = service_->Resolve(*this)) service_->Finish(*r, complete);
}

TweenHandle& TweenHandle::SetEase(Easing easing) {
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->easing = std::move(easing);
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The delay is counted from the tween's creation, not from this call; a negative one counts as
    // none.
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetTime(TweenTime time) {
    // Can be switched later because Create notes the creation moment on both clocks.
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->time = time;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Callback callback) {
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->onComplete = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnStep(Callback callback) {
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->onStep = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::SetTarget(const void* target) {
    // Serves as an identity for Kill and IsTweening: it is compared by address and not read
    // through.
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) r->target = target;
    return *this;
}

TweenHandle& TweenHandle::LinkTo(SceneObject& object, TweenLinkMode mode) {
    if (auto* r = service_ ? service_->Resolve(*this) : nullptr) service_->Link(*r, object, mode);
    return *this;
}

float TweenHandle::Duration() const {
    const auto* r = service_ ? service_->Resolve(*this) : nullptr;
    return r ? r->duration : 0.0f;
}

float TweenHandle::Delay() const {
    const auto* r = service_ ? service_->Resolve(*this) : nullptr;
    return r ? r->delay : 0.0f;
}

// ---- lifetime link ----

TweenLifetimeLink::TweenLifetimeLink(TweenService& service, SceneObject& owner) : service_(&service), owner_(&owner) {
    SkipUpdates();
    // Registered so that the service can clear this link's service_ if it is destroyed first.
    service.links_.push_back(this);
}

void TweenLifetimeLink::OnDisable() {
    if (service_) service_->KillDeactivated(*owner_);
}

TweenLifetimeLink::~TweenLifetimeLink() {
    if (!service_) return;
    service_->KillLinked(*owner_);
    auto& links = service_->links_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
}

// ---- service ----

TweenService::TweenService(Engine& engine) : engine_(engine) {
    engine_.Hook(FrameStage::Tweens) += MulticastEvent<>::Handler::Bind<&TweenService::AdvanceTweens>(this);
    engine_.Hook(FrameStage::DelayedCalls) += MulticastEvent<>::Handler::Bind<&TweenService::AdvanceDelayedCalls>(this);
}

TweenService::~TweenService() {
    engine_.Hook(FrameStage::Tweens) -= MulticastEvent<>::Handler::Bind<&TweenService::AdvanceTweens>(this);
    engine_.Hook(FrameStage::DelayedCalls) -= MulticastEvent<>::Handler::Bind<&TweenService::AdvanceDelayedCalls>(this);
    // Links live on scene objects and can outlive the service; without this their destructors
    // would call into a destroyed one.
    for (TweenLifetimeLink* link : links_) link->service_ = nullptr;
}

TweenService& TweenService::Of(Engine& engine) {
    if (auto* service = engine.FindService<TweenService>()) return *service;
    return engine.AddService<TweenService>(engine);
}

TweenService::Record* TweenService::Resolve(const TweenHandle& handle) {
    if (handle.service_ != this || handle.slot_ >= records_.size()) return nullptr;
    Record& r = records_[handle.slot_];
    // Slots are reused, so the generation must match too. A handle to slot 3, generation 5, stops
    // resolving once that tween ends and raises it to 6, even after a new tween takes slot 3.
    return r.generation == handle.generation_ && r.state == State::Running ? &r : nullptr;
}

const TweenService::Record* TweenService::Resolve(const TweenHandle& handle) const {
    return const_cast<TweenService*>(this)->Resolve(handle);
}

TweenHandle TweenService::Create(Kind kind, std::vector<uint32_t>& list) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        // Takes the slot freed last. Its generation was carried over by Reclaim and goes into the
        // new handle.
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(records_.size());
        records_.emplace_back();
    }
    Record& r = records_[slot];
    const Clock& clock = engine_.GetClock();
    r.state = State::Running;
    r.kind = kind;
    r.createdGame = clock.TimePrecise();
    r.createdUnscaled = clock.UnscaledTimePrecise();
    // Lets the passes skip a record in the frame that made it, so it first moves in a later one.
    r.createdFrame = clock.FrameCount();
    list.push_back(slot);
    return TweenHandle(this, slot, r.generation);
}

// ---- value tweens ----

template <class T>
TweenHandle TweenService::MakeValue(T from, T to, float duration, std::function<void(T)> setter) {
    TweenHandle h = Create(KindOf<T>(), tweens_);
    Record& r = records_[h.slot_];
    r.from = Pack(from);
    r.to = Pack(to);
    r.startKnown = true;
    // A duration of 0 finishes at the first step, and a negative one is treated the same.
    r.duration = std::max(0.0f, duration);
    r.setter = std::move(setter);
    return h;
}

template <class T>
TweenHandle TweenService::MakeTo(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
    // startKnown is left alone here: the start is read at the first step after the delay, so a
    // tween queued behind another begins from where that one left the value.
    TweenHandle h = Create(KindOf<T>(), tweens_);
    Record& r = records_[h.slot_];
    r.to = Pack(to);
    r.duration = std::max(0.0f, duration);
    r.getter = std::move(getter);
    r.setter = std::move(setter);
    return h;
}

TweenHandle TweenService::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return MakeValue(from, to, duration, std::move(setter));
}
TweenHandle TweenService::Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter) {
    return MakeValue(from, to, duration, std::move(setter));
}
TweenHandle TweenService::Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter) {
    return MakeValue(from, to, duration, std::move(setter));
}
TweenHandle TweenService::Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return MakeValue(from, to, duration, std::move(setter));
}

TweenHandle TweenService::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                             float duration) {
    return MakeTo(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenService::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration) {
    return MakeTo(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenService::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration) {
    return MakeTo(std::move(getter), std::move(setter), to, duration);
}
TweenHandle TweenService::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                             float duration) {
    return MakeTo(std::move(getter), std::move(setter), to, duration);
}

TweenHandle TweenService::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha,
                               float duration) {
    // The zero red, green and blue are placeholders; CaptureStart replaces them with the start
    // colour's.
    TweenHandle h = To(std::move(getter), std::move(setter), Color{0.0f, 0.0f, 0.0f, toAlpha}, duration);
    records_[h.slot_].alphaOnly = true;
    return h;
}

TweenHandle TweenService::Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float toAlpha,
                               float duration) {
    return To(std::move(getAlpha), std::move(setAlpha), toAlpha, duration);
}

// ---- transforms ----

TweenHandle TweenService::CreateTransformTween(Property property, Transform& transform, Vec3 to, float duration) {
    TweenHandle h = Create(Kind::Vec3, tweens_);
    Record& r = records_[h.slot_];
    r.property = property;
    r.transform = &transform;
    r.to = Pack(to);
    r.duration = std::max(0.0f, duration);
    r.target = &transform.Object();
    // The record keeps a bare pointer to the transform, so it must end with the object.
    Link(r, transform.Object(), TweenLinkMode::KillOnDestroy);
    return h;
}

TweenHandle TweenService::Move(Transform& transform, Vec3 to, float duration) {
    return CreateTransformTween(Property::WorldPosition, transform, to, duration);
}

TweenHandle TweenService::MoveLocal(Transform& transform, Vec3 to, float duration) {
    return CreateTransformTween(Property::LocalPosition, transform, to, duration);
}

TweenHandle TweenService::Scale(Transform& transform, Vec3 to, float duration) {
    return CreateTransformTween(Property::LocalScale, transform, to, duration);
}

TweenHandle TweenService::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vec3(to), duration);
}

// ---- delayed calls ----

TweenHandle TweenService::DelayedCall(float seconds, Callback call, TweenTime time) {
    TweenHandle h = Create(Kind::Call, calls_);
    Record& r = records_[h.slot_];
    // The whole wait is kept as the delay, so the call is due when Elapsed reaches 0: made at 10
    // with 2 seconds, it gives -0.5 at 11.5 and 0 at 12.
    r.delay = std::max(0.0f, seconds);
    r.time = time;
    r.onComplete = std::move(call);
    return h;
}

// ---- linking and killing ----

void TweenService::Link(Record& record, SceneObject& object, TweenLinkMode mode) {
    record.link = &object;
    // A pooled object is switched off and handed out again, so the requested mode gives way to
    // KillOnDeactivate; otherwise its next user would inherit the tween.
    record.linkMode = object.GetComponent<PooledObject>() ? TweenLinkMode::KillOnDeactivate : mode;
    auto* existing = object.GetComponent<TweenLifetimeLink>();
    // One link component per object is enough for all its tweens, but one that belongs to another
    // service does not report to this one.
    if (!existing || existing->service_ != this) object.AddComponent<TweenLifetimeLink>(*this, object);
}

// Matches the target as well as the link: after LinkTo moves a transform tween to another object,
// the record still writes to the first one's transform.
void TweenService::KillLinked(const SceneObject& object) {
    // The object is going away: nothing may be written to it, so no end values and no callbacks.
    for (Record& r : records_)
        if (r.state == State::Running && (r.link == &object || r.target == &object)) Finish(r, false);
}

void TweenService::KillDeactivated(const SceneObject& object) {
    // Called from the object's deactivation: it may be handed to a new user before the next
    // step, so nothing of the old tweens may run, and no callback may re-enter that walk. A
    // pooled object's links all end here, also those made before its pool marked it.
    // The pool marks a piece's root, and an inactive root is a piece given back: then the tweens of
    // every part of it end, whatever their mode. Hiding a part of a piece in play ends only its
    // KillOnDeactivate tweens.
    const PooledObject* mark = object.GetComponentInParent<PooledObject>();
    const bool pooled = mark != nullptr && !mark->GetSceneObject().ActiveSelf();
    for (const std::vector<uint32_t>* list : {&tweens_, &calls_})
        for (uint32_t slot : *list) {
            // Finishing without completion runs no callback, so the lists keep their length during
            // these loops.
            Record& r = records_[slot];
            if (r.state == State::Running && r.link == &object &&
                (pooled || r.linkMode == TweenLinkMode::KillOnDeactivate))
                Finish(r, false);
        }
}

int32_t TweenService::Kill(const void* target, bool complete) {
    // A null target would otherwise match each record that has no target or no link.
    if (!target) return 0;
    int32_t killed = 0;
    for (std::vector<uint32_t>* list : {&tweens_, &calls_}) {
        // Completion callbacks may start new tweens: only those present now are considered.
        const size_t count = list->size();
        // Goes by index because a callback may append to the list and move its storage.
        for (size_t i = 0; i < count; ++i) {
            Record& r = records_[(*list)[i]];
            if (r.state != State::Running || (r.target != target && r.link != target)) continue;
            Finish(r, complete);
            ++killed;
        }
    }
    return killed;
}

// Delayed calls count too, as do tweens still waiting in their delay.
bool TweenService::IsTweening(const void* target) const {
    if (!target) return false;
    for (const std::vector<uint32_t>* list : {&tweens_, &calls_})
        for (uint32_t slot : *list) {
            const Record& r = records_[slot];
            if (r.state == State::Running && (r.target == target || r.link == target)) return true;
        }
    return false;
}

void TweenService::KillAll() {
    for (Record& r : records_)
        if (r.state == State::Running) Finish(r, false);
}

size_t TweenService::ActiveCount() const {
    size_t count = 0;
    // Ended records stay listed until the next Reclaim, so the state decides, not the list's
    // length.
    for (const std::vector<uint32_t>* list : {&tweens_, &calls_})
        for (uint32_t slot : *list) count += records_[slot].state == State::Running ? 1 : 0;
    return count;
}

TweenService::Outlook TweenService::Look() const {
    Outlook outlook;
    for (uint32_t slot : tweens_) outlook.tweening = outlook.tweening || records_[slot].state == State::Running;
    for (uint32_t slot : calls_) {
        const Record& r = records_[slot];
        if (r.state != State::Running) continue;
        // The two clocks can run at different rates, so each keeps its own earliest due time.
        if (r.time == TweenTime::Game) outlook.gameDue = std::min(outlook.gameDue, r.createdGame + double(r.delay));
        else outlook.unscaledDue = std::min(outlook.unscaledDue, r.createdUnscaled + double(r.delay));
    }
    return outlook;
}

void TweenService::Finish(Record& r, bool complete) {
    if (r.state != State::Running) return;
    if (complete && r.kind != Kind::Call) {
        // A tween completed before its first step has not read its start yet, and both a colour
        // fade and a curve that ends off 1 need it.
        if (!r.startKnown) CaptureStart(r);
        const uint32_t generation = r.generation;
        const float end = r.easing.Evaluate(1.0f);
        // At a share of exactly 1 the target is written as it is, free of rounding in from + (to -
        // from). A curve that ends at 0.5 leaves a tween from 0 to 10 at 5.
        if (end == 1.0f) WriteProperty(r, r.to);
        else Apply(r, end);
        if (r.generation != generation || r.state != State::Running) return;  // its setter killed it
    }
    // Dead before any callback runs: a callback that asks sees it inactive, and may start
    // new tweens (the record is reused only after this frame's pass).
    Callback onStep = std::move(r.onStep);
    Callback onComplete = std::move(r.onComplete);
    r.onStep = nullptr;
    r.onComplete = nullptr;
    r.state = State::Dead;
    // From here each handle to this record is stale, and a Step or Finish still running on it
    // notices the change.
    ++r.generation;
    if (!complete) return;
    // A completed tween reports its last step before it reports completion; a call has no steps.
    if (onStep && r.kind != Kind::Call) onStep();
    if (onComplete) onComplete();
}

// ---- stepping ----

double TweenService::Elapsed(const Record& r) const {
    const Clock& clock = engine_.GetClock();
    return r.time == TweenTime::Game ? clock.TimePrecise() - r.createdGame - r.delay
                                     : clock.UnscaledTimePrecise() - r.createdUnscaled - r.delay;
}

Vec4 TweenService::ReadProperty(const Record& r) const {
    switch (r.property) {
        case Property::WorldPosition: return Pack(r.transform->Position());
        case Property::LocalPosition: return Pack(r.transform->LocalPosition());
        case Property::LocalScale: return Pack(r.transform->LocalScale());
        case Property::Custom: break;
    }
    // The variant holds one getter type at a time, so at most one of these tests succeeds; with no
    // usable getter the current start value is returned.
    if (auto* f = std::get_if<std::function<float()>>(&r.getter); f && *f) return Pack((*f)());
    if (auto* f = std::get_if<std::function<Vec2()>>(&r.getter); f && *f) return Pack((*f)());
    if (auto* f = std::get_if<std::function<Vec3()>>(&r.getter); f && *f) return Pack((*f)());
    if (auto* f = std::get_if<std::function<Color()>>(&r.getter); f && *f) return Pack((*f)());
    return r.from;
}

void TweenService::WriteProperty(Record& r, const Vec4& v) {
    switch (r.property) {
        case Property::WorldPosition: r.transform->SetPosition(Vec3(v)); return;
        case Property::LocalPosition: r.transform->SetLocalPosition(Vec3(v)); return;
        case Property::LocalScale: r.transform->SetLocalScale(Vec3(v)); return;
        case Property::Custom: break;
    }
    switch (r.kind) {
        case Kind::Float:
            if (auto* f = std::get_if<std::function<void(float)>>(&r.setter); f && *f) (*f)(v.x);
            return;
        case Kind::Vec2:
            if (auto* f = std::get_if<std::function<void(Vec2)>>(&r.setter); f && *f) (*f)(Vec2(v.x, v.y));
            return;
        case Kind::Vec3:
            if (auto* f = std::get_if<std::function<void(Vec3)>>(&r.setter); f && *f) (*f)(Vec3(v));
            return;
        case Kind::Color:
            if (auto* f = std::get_if<std::function<void(Color)>>(&r.setter); f && *f) (*f)(Color{v.x, v.y, v.z, v.w});
            return;
        case Kind::Call: return;
    }
}

void TweenService::CaptureStart(Record& r) {
    r.from = ReadProperty(r);
    // The end takes the start's red, green and blue: from (1, 0.5, 0, 1) to alpha 0 it becomes (1,
    // 0.5, 0, 0). Each step writes the whole colour, so a colour change made elsewhere during the
    // fade is overwritten.
    if (r.alphaOnly) r.to = Vec4(r.from.x, r.from.y, r.from.z, r.to.w);
    r.startKnown = true;
}

// The share may leave 0 to 1 on back and elastic curves: from 2 to 6, a share of 1.1 writes 6.4.
void TweenService::Apply(Record& r, float share) { WriteProperty(r, r.from + (r.to - r.from) * share); }

bool TweenService::Step(Record& r, double elapsed) {
    if (!r.startKnown) CaptureStart(r);
    // A duration of 0 ends here, so the division below never meets it. The tolerance ends a 0.3
    // second tween at an elapsed time of 0.2999995 instead of a frame later.
    if (elapsed + kTimeTolerance >= double(r.duration)) {
        Finish(r, true);
        return true;
    }
    const uint32_t generation = r.generation;
    Apply(r, r.easing.Evaluate(float(elapsed / double(r.duration))));
    if (r.generation != generation || !r.onStep) return false;
    // Held aside while it runs, so that the callback may replace it through its handle.
    Callback onStep = std::move(r.onStep);
    r.onStep = nullptr;
    onStep();
    // Put back only if the callback neither ended the tween nor set a new step callback.
    if (r.generation == generation && !r.onStep) r.onStep = std::move(onStep);
    return false;
}

void TweenService::AdvanceTweens() {
    const uint64_t frame = engine_.GetClock().FrameCount();
    // Tweens started by callbacks during this pass are appended and wait for the next frame.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        Record& r = records_[tweens_[i]];
        if (r.state != State::Running || r.createdFrame == frame) continue;
        // Reading the linked object relies on its lifetime link, whose destructor ends the record
        // along with the object.
        if (r.link && r.linkMode == TweenLinkMode::KillOnDeactivate && !r.link->ActiveInHierarchy()) {
            Finish(r, false);
            continue;
        }
        const double elapsed = Elapsed(r);
        if (elapsed + kTimeTolerance < 0.0) continue;  // still in its delay
        // Within the tolerance elapsed can be slightly below 0; it is raised so that progress
        // starts at 0.
        Step(r, std::max(0.0, elapsed));
    }
    // Only after the loop: it shifts the list and frees slots that the loop still goes by.
    Reclaim(tweens_);
}

void TweenService::AdvanceDelayedCalls() {
    const uint64_t frame = engine_.GetClock().FrameCount();
    dueScratch_.clear();
    // The due calls are collected first and run afterwards, since a call may add to calls_ and
    // upset a loop that walks it. Ending a call here without completion runs nothing.
    for (uint32_t slot : calls_) {
        const Record& r = records_[slot];
        if (r.state != State::Running || r.createdFrame == frame) continue;
        if (r.link && r.linkMode == TweenLinkMode::KillOnDeactivate && !r.link->ActiveInHierarchy()) {
            Finish(records_[slot], false);
            continue;
        }
        if (Elapsed(r) + kTimeTolerance >= 0.0) dueScratch_.push_back(slot);
    }
    // The longest overdue first; a stable insertion sort keeps creation order among equals
    // and needs no buffer.
    auto overdue = [this](uint32_t slot) { return Elapsed(records_[slot]); };
    // Overdue times of 0.01, 0.03 and 0.03 for calls A, B and C come out as B, C, A.
    for (size_t i = 1; i < dueScratch_.size(); ++i) {
        const uint32_t slot = dueScratch_[i];
        const double key = overdue(slot);
        size_t j = i;
        // The tolerance treats nearly equal times as equal, so rounding cannot swap two calls due
        // together.
        for (; j > 0 && overdue(dueScratch_[j - 1]) < key - kTimeTolerance; --j) dueScratch_[j] = dueScratch_[j - 1];
        dueScratch_[j] = slot;
    }
    // A call may kill one that is due after it; that one then does not run.
    for (uint32_t slot : dueScratch_) Finish(records_[slot], true);
    dueScratch_.clear();
    Reclaim(calls_);
}

void TweenService::Reclaim(std::vector<uint32_t>& list) {
    // Closes the gaps in place and in order: with slot 7 ended, [4, 7, 2] becomes [4, 2] and 7 is
    // free again.
    size_t kept = 0;
    for (uint32_t slot : list) {
        Record& r = records_[slot];
        if (r.state == State::Dead) {
            const uint32_t generation = r.generation;
            // Drops the captured functions and pointers but keeps the generation; starting that
            // over could make an old handle match a new tween.
            r = Record{};
            r.generation = generation;
            freeSlots_.push_back(slot);
        } else {
            list[kept++] = slot;
        }
    }
    list.resize(kept);
}

}  // namespace Kelvane
