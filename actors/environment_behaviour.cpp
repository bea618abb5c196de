/*
 * Drives one animator through two triggers: enabling the piece starts a randomly delayed
 * appearance and subscribes it to the board's hide event, and disabling or destroying it
 * unsubscribes. The trigger hashes and the animator are fetched in Awake, before either trigger is
 * set.
 */
#include "actors/environment_behaviour.h"

#include "actors/board_events.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

// Adding and removing both build the handler here, so the removal names the same method and object
// as the subscription.
BoardEvents::CellEvent::Handler HideHandler(EnvironmentBehaviour* piece) {
    return BoardEvents::CellEvent::Handler::Bind<&EnvironmentBehaviour::OnEnvironmentHide>(piece);
}

}  // namespace

void EnvironmentBehaviour::Awake() {
    appearParameter = Animator::StringToHash("Appear");
    hideParameter = Animator::StringToHash("Hide");
    animator = GetSceneObject().GetComponent<Animator>();
}

void EnvironmentBehaviour::OnEnable() {
    StartRoutine(DelayedAppearingAnimation());
    BoardEvents::Of(GetEngine()).OnDisableEnvironment += HideHandler(this);
}

void EnvironmentBehaviour::OnDisable() { BoardEvents::Of(GetEngine()).OnDisableEnvironment -= HideHandler(this); }

void EnvironmentBehaviour::OnDestroy() { BoardEvents::Of(GetEngine()).OnDisableEnvironment -= HideHandler(this); }

Routine EnvironmentBehaviour::DelayedAppearingAnimation() {
    co_await WaitForSeconds{GetEngine().GetRandom().Range(0.0f, kMaxAppearDelay)};
    if (animator) animator->SetTrigger(appearParameter);
}

void EnvironmentBehaviour::OnEnvironmentHide() {
    if (animator) animator->SetTrigger(hideParameter);
}

}  // namespace Kelvane::Dunmoor
