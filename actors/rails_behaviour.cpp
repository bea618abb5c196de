/*
 * Shows one of a piece's four shape objects and fires its appear and hide triggers. Awake looks up
 * the animator and hashes the trigger names that OnEnable and Hide use. The Init overloads all end
 * in the last one, which clears the shapes before it switches one on. The hide event is joined in
 * OnEnable and left in Hide or OnDisable, whichever comes first.
 */
#include "actors/rails_behaviour.h"

#include "actors/board_events.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

namespace {

// Adding and removing both build their handler here, so -= names the same method and object that
// += did.
BoardEvents::CellEvent::Handler HideHandler(RailsBehaviour* rails) {
    return BoardEvents::CellEvent::Handler::Bind<&RailsBehaviour::Hide>(rails);
}

}  // namespace

void RailsBehaviour::Awake() {
    animator = GetSceneObject().GetComponent<Animator>();
    appearingParameter = Animator::StringToHash("Appear");
    hideParameter = Animator::StringToHash("Hide");
    currentRailsType = Rails::None;
}

void RailsBehaviour::OnEnable() {
    BoardEvents::Of(GetEngine()).OnDisableEnvironment += HideHandler(this);
    if (animator) animator->SetTrigger(appearingParameter);
}

// Back in its pool, or its cell is: a clean piece for the next user.
void RailsBehaviour::OnDisable() {
    DeactivateRailsGraphics();
    BoardEvents::Of(GetEngine()).OnDisableEnvironment -= HideHandler(this);
}

void RailsBehaviour::Hide() {
    if (animator) animator->SetTrigger(hideParameter);
    // OnDisable removes the handler again later, so -= has to accept one that is already gone.
    BoardEvents::Of(GetEngine()).OnDisableEnvironment -= HideHandler(this);
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, Vec3 rotation) {
    // With false as the last argument the nullptr is ignored; it does not mean the scene root
    // here.
    Init(railsType, rotation, nullptr, false);
    return *this;
}

RailsBehaviour& RailsBehaviour::Init(Rails railsType, Vec3 rotation, Transform* parrent) {
    Init(railsType, rotation, parrent, true);
    return *this;
}

void RailsBehaviour::Init(Rails railsType, Vec3 rotation, Transform* parrent, bool reinitParrent) {
    DeactivateRailsGraphics();
    if (reinitParrent) GetTransform().SetParent(parrent, true);
    currentRailsType = railsType;
    if (railsType == Rails::None) return;
    ActivateRailsGraphics(railsType);
    // Set after any re-parenting, so the world rotation holds whatever the new parent's own turn
    // is.
    GetTransform().SetRotation(QuatFromEuler(rotation));
}

void RailsBehaviour::ActivateRailsGraphics(Rails railsType) {
    SceneObject* shape = nullptr;
    switch (railsType) {
        case Rails::Cross3: shape = cross3Ref; break;
        case Rails::Cross4: shape = cross4Ref; break;
        case Rails::Straight: shape = straightRef; break;
        case Rails::Turn: shape = turnRef; break;
        case Rails::None: break;
    }
    if (shape) shape->SetActive(true);
}

// Leaves currentRailsType as it is; only the shape objects change.
void RailsBehaviour::DeactivateRailsGraphics() {
    for (SceneObject* shape : {cross3Ref, cross4Ref, straightRef, turnRef})
        if (shape) shape->SetActive(false);
}

}  // namespace Kelvane::Dunmoor
