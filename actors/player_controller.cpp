#include "actors/player_controller.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "actors/path_highlight.h"
#include "actors/sound_roles.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/audio/audio_service.h"

namespace Kelvane::Dunmoor {

namespace {

// A displacement this short or shorter is no direction to face.
constexpr float kMinFacingDisplacement = 0.00001f;

// Normalised linear interpolation along the shorter way round.
Quat Nlerp(const Quat& from, Quat to, float t) {
    // q and -q are the same rotation, so flipping the sign when the dot product is negative takes
    // the shorter arc.
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(Quat(from.w + (to.w - from.w) * t, from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                               from.z + (to.z - from.z) * t));
}

// A ride's own routine handle, read by the ride as it starts (no pause).
struct ThisRoutine {
    RoutineHandle handle;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(co::coroutine_handle<RoutinePromise> routine) noexcept {
        handle = routine.promise().self;
        return false;
    }
    RoutineHandle await_resume() const noexcept { return handle; }
};

}  // namespace

// The part of a ride that must end with it however it ends (run to its end, or stopped by the
// next ride, with the cart, or with the routine awaiting it): the ride under way stops first,
// then this one's looping rumble, facing and count start.
class PlayerController::RideScope {
public:
    RideScope(PlayerController& player, RoutineHandle self) : player_(player), self_(self) {
        player.StopRide();
        player.currentRide = self;
        Engine& engine = player.GetEngine();
        sound_ = AudioService::Of(engine).PlaySound(GameSounds::Of(engine).settings.Sound(SoundRole::CartMovement),
                                                    1.0f, 1.0f);
        sound_.SetLoop(true);
        ++player_.ridesRunning;
        player.facing = player.StartRoutine(player.LookForwardRoutine());
    }
    // The ride's last point is reached: its facing ends at the next frame.
    void End() {
        ended_ = true;
        player_.lookingForward = false;
    }
    ~RideScope() {
        sound_.Stop();
        --player_.ridesRunning;
        if (!ended_) {
            // Stopped where it stood: nothing of it may go on moving or turning the cart.
            player_.StopRoutine(player_.facing);
            if (player_.stepTween.IsActive()) player_.stepTween.Kill();
            player_.lookingForward = false;
            player_.pauseLookingForward = false;
        }
        if (player_.currentRide == self_) player_.currentRide = {};
    }
    RideScope(const RideScope&) = delete;
    RideScope& operator=(const RideScope&) = delete;

private:
    PlayerController& player_;
    RoutineHandle self_;
    AudioHandle sound_;
    bool ended_ = false;
};

PlayerController& PlayerController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<PlayerController>("PlayerController");
}

PlayerController* PlayerController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<PlayerController>(); }

void PlayerController::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    transformRef = &GetTransform();
    animator = GetSceneObject().GetComponent<Animator>();
    enterMineParameter = Animator::StringToHash("EnterMine");
    exitMineParameter = Animator::StringToHash("ExitMine");
}

void PlayerController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

void PlayerController::StopRide() {
    // The ride's scope stops the rest; a facing routine outlives its ride by up to a frame.
    StopRoutine(currentRide);
    StopRoutine(facing);
    if (stepTween.IsActive()) stepTween.Kill();
    pauseLookingForward = false;
}

void PlayerController::Initialize(std::vector<Vec3> startMovementPath) {
    StopRide();
    transformRef->SetPosition(startMovementPath.at(0));
    GetSceneObject().SetActive(true);
    StartRoutine(MovementRoutine(std::move(startMovementPath)));
}

void PlayerController::Move(std::vector<Vec3> positions) { StartRoutine(MovementRoutine(std::move(positions))); }

Routine PlayerController::MoveRoutine(std::vector<Vec3> positions) { return MovementRoutine(std::move(positions)); }

Routine PlayerController::MoveWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath) {
    return MovementWithMinesRoutine(std::move(beforeMinePath), std::move(afterMinePath));
}

TweenHandle PlayerController::StartStep(const Vec3& from, const Vec3& to, float& seconds) {
    const float distance = glm::distance(from, to);
    seconds = 0.0f;
    if (distance == 0.0f) return {};
    seconds = distance / movementSpeed;
    stepTween = TweenService::Of(GetEngine()).Move(*transformRef, to, seconds).SetEase(Ease::Linear);
    return stepTween;
}

Routine PlayerController::MovementRoutine(std::vector<Vec3> positions) {
    RideScope ride(*this, co_await ThisRoutine{});
    positions.insert(positions.begin(), transformRef->Position());
    for (size_t i = 1; i < positions.size(); ++i) {
        float seconds = 0.0f;
        StartStep(positions[i - 1], positions[i], seconds);
        if (seconds > 0.0f) co_await WaitForSeconds{seconds};
    }
    ride.End();
}

Routine PlayerController::MovementWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath) {
    RideScope ride(*this, co_await ThisRoutine{});
    beforeMinePath.insert(beforeMinePath.begin(), transformRef->Position());
    for (size_t i = 1; i < beforeMinePath.size(); ++i) {
        // As the step into the mine begins, not as it ends.
        if (i == beforeMinePath.size() - 1 && animator) animator->SetTrigger(enterMineParameter);
        const float distance = glm::distance(beforeMinePath[i - 1], beforeMinePath[i]);
        if (distance == 0.0f) continue;
        if (movementCase.IsActive()) movementCase.Kill();
        float seconds = 0.0f;
        movementCase = StartStep(beforeMinePath[i - 1], beforeMinePath[i], seconds);
        co_await WaitForSeconds{seconds};
    }

    pauseLookingForward = true;
    co_await WaitForSeconds{kInsideMineSeconds};

    transformRef->SetPosition(afterMinePath.at(0));
    pauseLookingForward = false;
    if (animator) animator->SetTrigger(exitMineParameter);
    co_await WaitForSeconds{kMineExitSeconds};

    for (size_t i = 1; i < afterMinePath.size(); ++i) {
        float seconds = 0.0f;
        StartStep(afterMinePath[i - 1], afterMinePath[i], seconds);
        if (seconds > 0.0f) co_await WaitForSeconds{seconds};
    }
    ride.End();
}

Routine PlayerController::LookForwardRoutine() {
    lookingForward = true;
    Vec3 rememberedPosition = transformRef->Position();
    const Clock& clock = GetEngine().GetClock();
    while (lookingForward) {
        if (!pauseLookingForward) {
            const Vec3 position = transformRef->Position();
            const Vec3 displacement = position - rememberedPosition;
            const float length = glm::length(displacement);
            if (length > kMinFacingDisplacement) {
                const Quat facing = glm::quatLookAtLH(displacement / length, Vec3(0.0f, 1.0f, 0.0f));
                // With frames of 0.02 seconds this covers 0.4 of the remaining turn; from 0.05 up
                // the cap makes it the whole turn, since a larger share would overshoot.
                const float share = std::min(kTurnRate * clock.DeltaTime(), 1.0f);
                transformRef->SetRotation(Nlerp(transformRef->Rotation(), facing, share));
            }
            rememberedPosition = position;
        }
        co_await NextFrame{};
    }
}

void PlayerController::OnContactEnter(Collider& other) {
    if (!other.GetSceneObject().CompareTag("PathHighlight")) return;
    if (PathHighlight* marker = other.GetSceneObject().GetComponent<PathHighlight>()) marker->Disable();
}

}  // namespace Kelvane::Dunmoor
