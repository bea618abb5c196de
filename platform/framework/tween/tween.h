#pragma once
// The tween service: values that change over time (positions, scales, colours, plain numbers)
// and calls made after a delay.
//
//   auto& tweens = TweenService::Of(engine);
//   tweens.Move(cart.GetTransform(), target, 0.5f);                         // world position, linear
//   tweens.Scale(label.GetTransform(), 1.1f, 0.2f).SetEase(Ease::OutCubic)
//         .OnComplete([&] { ... });
//   tweens.Value(0.0f, 10.0f, 0.3f, [&](float v) { text = "+" + std::to_string(int(v)); });
//   tweens.DelayedCall(0.3f, [&] { Vibrate(); });
//   tweens.Move(coin, to, 0.5f).SetTime(TweenTime::Unscaled);            // plays while paused
//
// Timing. The engine calls AdvanceTweens in FrameStage::Tweens and AdvanceDelayedCalls in
// FrameStage::DelayedCalls. A tween's time starts when it is created (plus its delay) and is
// read from the game clock (scaled) or the unscaled clock. A tween makes its first step in
// the frame after the one that created it; its start value is read at that first step (the
// property "where it stands" then), unless the caller gave it. When its time is up it is set
// to exactly the end value, its step callback runs, then its completion callback. Delayed
// calls due in the same frame run in order of due time, ties in creation order. Anything a
// callback starts makes its first step in a later frame. Times compare with the same small
// tolerance as routine waits, so a routine that waits a tween's duration resumes in the frame
// in which the tween completes, and finds it completed (tweens advance before routines resume).
//
// Handles. A TweenHandle names one tween; it stays valid and says "not active" once the tween
// has completed or been killed. Setting options on an inactive handle does nothing. Options
// may be set in any order before the first step (delay and time mode count from creation).
//
// Lifetime. The transform helpers link the tween to the object that owns the transform: when
// that object is destroyed its tweens are killed without touching it. Tweens on other data can
// be linked with LinkTo, or named by SetTarget and killed with Kill(target). A KillOnDeactivate
// link kills the tween the moment its object stops being active in the hierarchy (its link
// component hears OnDisable), so an object hidden and shown again within one frame does not
// keep it; one linked while its object is already inactive dies at its next step. An object
// that lives in a pool is back in the pool once it is deactivated, and its next user must not
// inherit its tweens or their callbacks: every link to a pooled object is KillOnDeactivate.
//
// Memory. Tween records are pooled and reused; advancing running tweens never allocates.
// Callbacks are std::function: small captures (a pointer or two) are stored in place.
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "platform/engine/delegate.h"
#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/framework/tween/ease.h"

namespace Kelvane {

class TweenService;
class TweenLifetimeLink;

enum class TweenTime : int32_t { Game = 0, Unscaled = 1 };

enum class TweenLinkMode : int32_t {
    KillOnDestroy = 0,     // killed when the linked object is destroyed
    KillOnDeactivate = 1,  // also killed when the object stops being active in the hierarchy
};

class TweenHandle {
public:
    TweenHandle() = default;

    // Running or waiting out its delay; false once completed or killed (and for an empty handle).
    bool IsActive() const;
    // Stops the tween. With `complete`, it first jumps to its end value (a delayed call is
    // made now) and runs its step and completion callbacks.
    void Kill(bool complete = false);

    TweenHandle& SetEase(Easing easing);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetTime(TweenTime time);
    TweenHandle& SetUnscaled(bool unscaled) { return SetTime(unscaled ? TweenTime::Unscaled : TweenTime::Game); }
    // After the end value has been set (also on Kill(true)).
    TweenHandle& OnComplete(Callback callback);
    // After each step's value has been set.
    TweenHandle& OnStep(Callback callback);
    // An identity for Kill(target) and IsTweening(target); the transform helpers use the object.
    TweenHandle& SetTarget(const void* target);
    TweenHandle& LinkTo(SceneObject& object, TweenLinkMode mode = TweenLinkMode::KillOnDestroy);

    float Duration() const;
    float Delay() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    friend class TweenService;
    TweenHandle(TweenService* service, uint32_t slot, uint32_t generation)
        : service_(service), slot_(slot), generation_(generation) {}

    TweenService* service_ = nullptr;
    uint32_t slot_ = UINT32_MAX;
    uint32_t generation_ = 0;
};

class TweenService : public EngineService {
public:
    explicit TweenService(Engine& engine);
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // The engine's tween service, added on first use.
    static TweenService& Of(Engine& engine);

    // ---- value tweens: from a given start value ----
    TweenHandle Value(float from, float to, float duration, std::function<void(float)> setter);
    TweenHandle Value(Vec2 from, Vec2 to, float duration, std::function<void(Vec2)> setter);
    TweenHandle Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter);
    TweenHandle Value(Color from, Color to, float duration, std::function<void(Color)> setter);

    // ---- property tweens: from the getter's value at the first step ----
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    TweenHandle To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 to, float duration);
    TweenHandle To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 to, float duration);
    TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);

    // A fade: the alpha goes to `toAlpha`, the colour channels stay as they were at the first step.
    TweenHandle Fade(std::function<Color()> getter, std::function<void(Color)> setter, float toAlpha, float duration);
    // A fade of a bare alpha (fade groups).
    TweenHandle Fade(std::function<float()> getAlpha, std::function<void(float)> setAlpha, float toAlpha,
                     float duration);

    // ---- transforms (linked to the transform's object, which is also the target) ----
    TweenHandle Move(Transform& transform, Vec3 to, float duration);       // world position
    TweenHandle MoveLocal(Transform& transform, Vec3 to, float duration);  // local position
    TweenHandle Scale(Transform& transform, Vec3 to, float duration);      // local scale
    TweenHandle Scale(Transform& transform, float to, float duration);     // uniform local scale

    // ---- delayed calls ----
    TweenHandle DelayedCall(float seconds, Callback call, TweenTime time = TweenTime::Game);

    // ---- by target ----
    // Kills every tween and delayed call with this target (or linked to this object);
    // returns how many.
    int32_t Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;
    void KillAll();

    // Running tweens and pending delayed calls.
    size_t ActiveCount() const;

    // For a front end that sleeps while nothing moves: whether a tween runs (or waits out its
    // delay), and when the earliest pending delayed call is due, in game and in unscaled time.
    struct Outlook {
        bool tweening = false;
        double gameDue = std::numeric_limits<double>::infinity();
        double unscaledDue = std::numeric_limits<double>::infinity();
    };
    Outlook Look() const;

    // ---- frame stages (hooked on the engine; tests may call them too) ----
    void AdvanceTweens();
    void AdvanceDelayedCalls();

private:
    friend class TweenHandle;
    friend class TweenLifetimeLink;

    enum class Kind : uint8_t { Float, Vec2, Vec3, Color, Call };
    enum class Property : uint8_t { Custom, WorldPosition, LocalPosition, LocalScale };
    enum class State : uint8_t { Free, Running, Dead };

    using Setter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vec2)>,
                                std::function<void(Vec3)>, std::function<void(Color)>>;
    using Getter = std::variant<std::monostate, std::function<float()>, std::function<Vec2()>, std::function<Vec3()>,
                                std::function<Color()>>;

    struct Record {
        uint32_t generation = 0;
        State state = State::Free;
        Kind kind = Kind::Float;
        Property property = Property::Custom;
        TweenTime time = TweenTime::Game;
        TweenLinkMode linkMode = TweenLinkMode::KillOnDestroy;
        bool startKnown = false;  // `from` holds the start value
        bool alphaOnly = false;   // a colour fade: the end keeps the start's channels
        Vec4 from{0.0f};
        Vec4 to{0.0f};
        float duration = 0.0f;
        float delay = 0.0f;
        double createdGame = 0.0;
        double createdUnscaled = 0.0;
        uint64_t createdFrame = 0;
        Easing easing;
        Transform* transform = nullptr;
        SceneObject* link = nullptr;
        const void* target = nullptr;
        Setter setter;
        Getter getter;
        Callback onStep;
        Callback onComplete;
    };

    Record* Resolve(const TweenHandle& handle);
    const Record* Resolve(const TweenHandle& handle) const;
    template <class T>
    static constexpr Kind KindOf();
    TweenHandle Create(Kind kind, std::vector<uint32_t>& list);
    template <class T>
    TweenHandle MakeValue(T from, T to, float duration, std::function<void(T)> setter);
    template <class T>
    TweenHandle MakeTo(std::function<T()> getter, std::function<void(T)> setter, T to, float duration);
    TweenHandle CreateTransformTween(Property property, Transform& transform, Vec3 to, float duration);
    void Link(Record& record, SceneObject& object, TweenLinkMode mode);
    void KillLinked(const SceneObject& object);
    void KillDeactivated(const SceneObject& object);
    void Finish(Record& record, bool complete);
    bool Step(Record& record, double elapsed);
    void CaptureStart(Record& record);
    void Apply(Record& record, float share);
    Vec4 ReadProperty(const Record& record) const;
    void WriteProperty(Record& record, const Vec4& value);
    double Elapsed(const Record& record) const;
    void Reclaim(std::vector<uint32_t>& list);

    Engine& engine_;
    std::deque<Record> records_;  // stable addresses: callbacks may start tweens while one runs
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> tweens_;      // running tweens, in creation order
    std::vector<uint32_t> calls_;       // pending delayed calls, in creation order
    std::vector<uint32_t> dueScratch_;  // delayed calls due this frame
    std::vector<TweenLifetimeLink*> links_;
};

}  // namespace Kelvane
