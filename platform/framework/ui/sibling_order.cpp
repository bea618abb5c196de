#include "platform/framework/ui/sibling_order.h"

#include "platform/engine/scene_object.h"

namespace Kelvane {

void SetAsLastSibling(SceneObject& object) {
    SceneObject* parent = object.Parent();
    if (!parent || &parent->GetChild(parent->ChildCount() - 1) == &object) return;
    // Detached from an inactive parent the object would wake for a moment; keep it asleep.
    const bool keepAsleep = object.ActiveSelf() && !parent->ActiveInHierarchy();
    if (keepAsleep) object.SetActive(false);
    object.SetParent(nullptr, false);
    object.SetParent(parent, false);
    if (keepAsleep) object.SetActive(true);
}

}  // namespace Kelvane
