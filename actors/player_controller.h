#pragma once
// The cart. It rides lists of world positions in straight lines at a constant speed (the lead-in
// track when a level is built, the solved route and the lead-out track when it is solved), going
// through the mine tunnel where the route does, turns smoothly to face its travel, plays a looping
// rumble while it rides and switches off the path markers it touches. Its object carries the tag
// "Player", by which the gold bars know it.
//
// Rides are routines that belong to the cart: one awaited by another component (the completion
// sequence) ends when the cart's object is deactivated or destroyed, and the awaiting routine then
// carries on. The cart rides one ride at a time: a ride that starts stops the one under way (its
// routine, its step's tween, its sound and its facing), so a board rebuilt while the cart still
// rides the old lead-in track neither leaves the old ride pulling the cart back to the old track
// nor stacks its rumble on the new one. A routine awaiting the stopped ride carries on.
//
//   PlayerController& cart = PlayerController::Of(engine);   // the scene's one cart
//   cart.Initialize(leadInTrack);
//   co_await cart.MoveRoutine(route);
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/routine.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
class Animator;
class Collider;
class Engine;
class Transform;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class PlayerController : public Component {
public:
    // How long the cart stays inside the mines, and how long it waits at the exit before setting off.
    static constexpr float kInsideMineSeconds = 0.4f;
    static constexpr float kMineExitSeconds = 0.3f;
    // The share of the remaining turn covered per second of game time (capped at the whole turn).
    static constexpr float kTurnRate = 20.0f;

    // The scene's cart: std::logic_error when it has none (Of), nullptr (Find).
    static PlayerController& Of(Engine& engine);
    static PlayerController* Find(Engine& engine);

    // World units per second; the scene sets the authored value.
    float movementSpeed = 4.0f;
    // While true, facing routines keep running; the end of any ride clears it.
    bool lookingForward = false;
    // While true, facing routines neither turn the cart nor follow its position (inside a mine).
    bool pauseLookingForward = false;
    int32_t enterMineParameter = 0;
    int32_t exitMineParameter = 0;
    // The latest step of the mine ride before the mine.
    TweenHandle movementCase;

    // Puts the cart at the first point, shows it and rides the list without anyone waiting.
    void Initialize(std::vector<Vec3> startMovementPath);
    void Move(std::vector<Vec3> positions);
    // The rides, not yet started, for a caller to run and wait for.
    Routine MoveRoutine(std::vector<Vec3> positions);
    Routine MoveWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath);

    // The ride from where the cart stands through `positions`.
    Routine MovementRoutine(std::vector<Vec3> positions);
    // The ride into the mine at the last point of `beforeMinePath`, out of the one at the first
    // point of `afterMinePath`, and on along it.
    Routine MovementWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath);
    Routine LookForwardRoutine();

    // A touched "PathHighlight" is switched off.
    void OnContactEnter(Collider& other) override;

    // Whether a ride is under way.
    bool IsRiding() const { return ridesRunning > 0; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    class RideScope;

    // Stops the ride under way, if any, with everything that belongs to it.
    void StopRide();
    // Starts the tween of one step of the ride and returns it with the step's duration; a step
    // of no length starts nothing and takes no time.
    TweenHandle StartStep(const Vec3& from, const Vec3& to, float& seconds);

    Animator* animator = nullptr;
    Transform* transformRef = nullptr;
    int32_t ridesRunning = 0;
    // The ride under way, its facing routine and the tween of its current step.
    RoutineHandle currentRide;
    RoutineHandle facing;
    TweenHandle stepTween;
};

}  // namespace Kelvane::Dunmoor
