#pragma once
// Animation state machines driven by named triggers.
//
// Clips are authored data: a duration, tracks of keyed values and events. Position and
// rotation tracks are offsets from the pose the object had when the clip started (a slide
// moves a tile one cell from wherever it stands); the scale track holds absolute local scales
// (an "Appear" grows from 0 to 1 whatever the scale was). A property without a track is left
// alone. Events call a named operation on the object's components (every component that lists
// it among its NamedOperations, in component order) when the clip time passes them; an event at
// the clip's end fires after the final pose. Names are resolved when a clip is bound to the
// animator, never when events fire: a controller's clip at its first play, kept until the
// controller or the object's components change; a clip played by reference at each play. A clip
// is not edited once an animator has played it.
// An event that stops the clip (its object deactivated, back in a pool; the animator disabled;
// another clip played, the controller changed) is the last one that clip fires.
// A clip started during the frame's animator stage (by another animator's event, say) first
// advances in the next frame's stage, wherever its animator stands in the stage's order; its
// events at time 0 fire then.
// When a clip ends its last pose stays; the animator is then idle, and out of the frame's
// animator stage, until the next trigger.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "clip_event_targets.h"
#include "component.h"
#include "math.h"

namespace Kelvane {

struct Keyframe {
    float time = 0.0f;
    Vec3 value{0.0f};
};

// Piecewise-linear track; empty means "not animated".
struct Vec3Track {
    std::vector<Keyframe> keys;
    bool Empty() const { return keys.empty(); }
    Vec3 Sample(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    Vec3Track positionOffset;  // added to the starting local position
    Vec3Track rotationOffset;  // Euler degrees, applied after the starting local rotation
    Vec3Track scale;           // absolute local scale
    std::vector<AnimationEvent> events;
};

// Which clip each trigger starts; shared by every animator built from one template.
class AnimatorController {
public:
    void SetTriggerClip(std::string_view trigger, std::shared_ptr<const AnimationClip> clip);
    // Played whenever the animator is enabled (a pooled piece restarts from its rest pose).
    void SetEntryClip(std::shared_ptr<const AnimationClip> clip) {
        entry_ = std::move(clip);
        ++version_;
    }
    const AnimationClip* ClipFor(int32_t triggerId) const;
    const AnimationClip* EntryClip() const { return entry_.get(); }
    // Changes whenever a clip is set: animators know when what they resolved may be gone.
    uint32_t Version() const { return version_; }

private:
    std::unordered_map<int32_t, std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> entry_;
    uint32_t version_ = 0;
};

class Animator : public Component {
public:
    // Advanced by the engine's animator stage, not by a per-frame step of its own.
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr)
        : controller_(std::move(controller)) {
        SkipUpdates();
    }

    // A trigger name as the integer id components keep (computed once, at creation).
    static int32_t StringToHash(std::string_view name);

    // Stops whatever clip plays (its last pose stays); from a clip event, that is the last event
    // the clip fires.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }

    // Starts the trigger's clip from its beginning; unknown triggers are ignored.
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    // Starts a clip that need not belong to the controller; its events are resolved each time.
    void Play(const AnimationClip& clip) { PlayClip(clip, false); }

    bool IsPlaying() const { return clip_ != nullptr; }
    const AnimationClip* CurrentClip() const { return clip_; }
    float ClipTime() const { return time_; }
    // Id of the last trigger that started a clip, 0 if none.
    int32_t LastTrigger() const { return lastTrigger_; }

    // Frame stage 6 (called by the engine).
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Engine;  // keeps registrySlot_

    static constexpr size_t kNotRegistered = size_t(-1);

    void PlayClip(const AnimationClip& clip, bool controllersClip);
    void ApplyPose(float time);
    void Stop();
    // The slot of targets_ that holds the clip's resolved events, resolving them if need be.
    size_t Bind(const AnimationClip& clip, bool controllersClip);
    const ClipEventTargets& PlayingTargets(const AnimationClip& clip);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    // Changes whenever a clip starts or stops: a dispatch that sees it change has been overtaken.
    uint32_t playSerial_ = 0;
    // Resolved clip events. Slot 0 holds a clip played by reference, resolved at each play; the
    // others hold the controller's clips, each resolved at its first play and kept while the
    // controller and the components stay as they were (the controller, which we keep alive,
    // keeps those clips alive, so their addresses name them).
    std::vector<ClipEventTargets> targets_;
    size_t playingTargets_ = 0;
    std::vector<ClipEventTargets::Match> resolveScratch_;
    uint32_t targetsControllerVersion_ = 0;
    uint32_t targetsComponentsVersion_ = 0;
    // Where the engine's animator stage holds this animator, or kNotRegistered.
    size_t registrySlot_ = kNotRegistered;
    // Its clip started during this frame's animator stage: the stage passes it over.
    bool waitsForNextStage_ = false;
    float time_ = 0.0f;
    int32_t lastTrigger_ = 0;
    Vec3 startPosition_{0.0f};
    Quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kelvane
