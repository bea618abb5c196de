/*
 * Drives a scenery piece's animator from two sources: being enabled starts a delayed "Appear", and
 * the level's hide event triggers "Hide". The event subscription lasts from OnEnable to OnDisable,
 * and Awake must run first, since it sets the trigger hashes and the animator that both use.
 */
#include "actors/environment_behaviour.h"

#include "board/level_controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

// Binds the same object and method each time, so the handler built for -= matches the one that +=
// added.
LevelController::CellEvent::Handler HideHandler(EnvironmentBehaviour* piece) {
    return LevelController::CellEvent::Handler::Bind<&EnvironmentBehaviour::OnEnvironmentHide>(piece);
}

}  // namespace

void EnvironmentBehaviour::Awake() {
    appearParameter = Animator::StringToHash("Appear");
    hideParameter = Animator::StringToHash("Hide");
    animator = GetSceneObject().GetComponent<Animator>();
}

void EnvironmentBehaviour::OnEnable() {
    StartRoutine(DelayedAppearingAnimation());
    LevelController::OnDisableEnvironment += HideHandler(this);
}

void EnvironmentBehaviour::OnDisable() { LevelController::OnDisableEnvironment -= HideHandler(this); }

void EnvironmentBehaviour::OnDestroy() { LevelController::OnDisableEnvironment -= HideHandler(this); }

Routine EnvironmentBehaviour::DelayedAppearingAnimation() {
    co_await WaitForSeconds{GetEngine().GetRandom().Range(0.0f, kMaxAppearDelay)};
    if (animator) animator->SetTrigger(appearParameter);
}

void EnvironmentBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
}

}  // namespace Kelvane::Dunmoor
