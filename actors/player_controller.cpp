/*
 * Runs the cart's rides as coroutines on the component. The static entry points find the single
 * instance and hand the point lists to a ride routine, which tweens the cart from point to point
 * and waits out each step's duration. A facing routine runs beside it and turns the cart by its
 * displacement between frames; the ride steers that routine through lookingForward and
 * pauseLookingForward. Awake must run before any ride, as it sets the instance, transform and
 * triggers.
 */
#include "actors/player_controller.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "actors/path_highlight.h"
#include "board/sound_roles.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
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

}  // namespace

// The part of a ride that must end with it however it ends (run to its end, or stopped with the
// cart): the looping rumble and the count of rides under way.
class PlayerController::RideScope {
public:
    // Built as a local of the ride coroutine, so the destructor runs both at the ride's end and
    // when an unfinished routine's frame is destroyed.
    explicit RideScope(PlayerController& player) : player_(player) {
        Engine& engine = player.GetEngine();
        sound_ = AudioService::Of(engine).PlaySound(GameSounds::Of(engine).settings.Sound(SoundRole::CartMovement),
                                                    1.0f, 1.0f);
        sound_.SetLoop(true);
        ++player_.ridesRunning;
    }
    ~RideScope() {
        sound_.Stop();
        --player_.ridesRunning;
    }
    // A copy would stop the sound and lower the count a second time.
    RideScope(const RideScope&) = delete;
    RideScope& operator=(const RideScope&) = delete;

private:
    PlayerController& player_;
    AudioHandle sound_;
};

void PlayerController::Awake() {
    instance = this;
    transformRef = &GetTransform();
    animator = GetSceneObject().GetComponent<Animator>();
    enterMineParameter = Animator::StringToHash("EnterMine");
    exitMineParameter = Animator::StringToHash("ExitMine");
}

void PlayerController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

PlayerController& PlayerController::Instance() {
    if (!instance) throw std::logic_error("there is no PlayerController in the scene");
    return *instance;
}

void PlayerController::Initialize(std::vector<Vec3> startMovementPath) {
    PlayerController& player = Instance();
    // Placed before it is shown, so that it does not appear at its old spot; at() throws
    // std::out_of_range on an empty list.
    player.transformRef->SetPosition(startMovementPath.at(0));
    player.GetSceneObject().SetActive(true);
    player.StartRoutine(player.MovementRoutine(std::move(startMovementPath)));
}

void PlayerController::Move(std::vector<Vec3> positions) {
    PlayerController& player = Instance();
    player.StartRoutine(player.MovementRoutine(std::move(positions)));
}

Routine PlayerController::MoveRoutine(std::vector<Vec3> positions) {
    // The instance check happens at this call, not when the ride first runs, since this function
    // is not itself a coroutine.
    return Instance().MovementRoutine(std::move(positions));
}

Routine PlayerController::MoveWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath) {
    return Instance().MovementWithMinesRoutine(std::move(beforeMinePath), std::move(afterMinePath));
}

TweenHandle PlayerController::StartStep(const Vec3& from, const Vec3& to, float& seconds) {
    const float distance = glm::distance(from, to);
    seconds = 0.0f;
    if (distance == 0.0f) return {};
    // At a speed of 4, a step of 6 units takes 1.5 seconds.
    seconds = distance / movementSpeed;
    return TweenService::Of(GetEngine()).Move(*transformRef, to, seconds).SetEase(Ease::Linear);
}

Routine PlayerController::MovementRoutine(std::vector<Vec3> positions) {
    const RideScope ride(*this);
    StartRoutine(LookForwardRoutine());
    // The cart's own place becomes point 0, so the first step leads to the first given point;
    // after Initialize that step has no length and takes no time.
    positions.insert(positions.begin(), transformRef->Position());
    for (size_t i = 1; i < positions.size(); ++i) {
        float seconds = 0.0f;
        StartStep(positions[i - 1], positions[i], seconds);
        if (seconds > 0.0f) co_await WaitForSeconds{seconds};
    }
    lookingForward = false;
}

Routine PlayerController::MovementWithMinesRoutine(std::vector<Vec3> beforeMinePath, std::vector<Vec3> afterMinePath) {
    const RideScope ride(*this);
    StartRoutine(LookForwardRoutine());
    // A ride stopped inside a mine leaves this true, which would keep the next ride from turning
    // the cart.
    pauseLookingForward = false;
    beforeMinePath.insert(beforeMinePath.begin(), transformRef->Position());
    for (size_t i = 1; i < beforeMinePath.size(); ++i) {
        // As the step into the mine begins, not as it ends.
        if (i == beforeMinePath.size() - 1 && animator) animator->SetTrigger(enterMineParameter);
        const float distance = glm::distance(beforeMinePath[i - 1], beforeMinePath[i]);
        if (distance == 0.0f) continue;
        // Only one step's tween may move the cart: a leftover from the previous step would pull it
        // towards the earlier point.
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

    // Point 0 is where the cart already stands, so its position is not inserted here as it is
    // before the mine.
    for (size_t i = 1; i < afterMinePath.size(); ++i) {
        float seconds = 0.0f;
        StartStep(afterMinePath[i - 1], afterMinePath[i], seconds);
        if (seconds > 0.0f) co_await WaitForSeconds{seconds};
    }
    lookingForward = false;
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
