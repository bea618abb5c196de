/*
 * Tells the router that holds its press when the handler is destroyed, and derives interactability
 * from its own state and the fade groups.
 */
#include "platform/framework/ui/pointer_target.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/pointer_router.h"

namespace Kelvane {

PointerTarget::~PointerTarget() {
    if (heldBy_) heldBy_->Forget(this);
}

bool PointerTarget::IsInteractable() const {
    return IsActiveAndEnabled() && FadeGroup::AllowsInteraction(GetSceneObject());
}

}  // namespace Kelvane
