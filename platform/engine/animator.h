#pragma once
// Animation state machines driven by named triggers.
//
// Clips are authored data: a duration, tracks of keyed values and events. Position and
// rotation tracks are offsets from the pose the object had when the clip started (a slide
// moves a tile one cell from wherever it stands); the scale track holds absolute local scales
// (an "Appear" grows from 0 to 1 whatever the scale was). A property without a track is left
// alone. Events call a named operation on the object's components (SceneObject::SendMessage)
// when the clip time passes them; an event at the clip's end fires after the final pose.
// When a clip ends its last pose stays; the animator is then idle until the next trigger.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "component.h"
#include "math.h"

namespace Kelvane {

enum class Easing : int32_t;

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
    void SetEntryClip(std::shared_ptr<const AnimationClip> clip) { entry_ = std::move(clip); }
    const AnimationClip* ClipFor(int32_t triggerId) const;
    const AnimationClip* EntryClip() const { return entry_.get(); }

private:
    std::unordered_map<int32_t, std::shared_ptr<const AnimationClip>> clips_;
    std::shared_ptr<const AnimationClip> entry_;
};

class Animator : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller = nullptr)
        : controller_(std::move(controller)) {}

    // A trigger name as the integer id components keep (computed once, at creation).
    static int32_t StringToHash(std::string_view name);

    void SetController(std::shared_ptr<const AnimatorController> controller) { controller_ = std::move(controller); }
    const AnimatorController* Controller() const { return controller_.get(); }

    // Starts the trigger's clip from its beginning; unknown triggers are ignored.
    void SetTrigger(int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void Play(const AnimationClip& clip);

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
    void ApplyPose(float time);

    std::shared_ptr<const AnimatorController> controller_;
    const AnimationClip* clip_ = nullptr;
    float time_ = 0.0f;
    int32_t lastTrigger_ = 0;
    Vec3 startPosition_{0.0f};
    Quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kelvane
