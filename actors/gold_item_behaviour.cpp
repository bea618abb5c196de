#include "actors/gold_item_behaviour.h"

#include "platform/engine/animator.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

void GoldItemBehaviour::Awake() {
    animator = GetSceneObject().GetComponent<Animator>();
    collectParameter = Animator::StringToHash("Collect");
    highlightParameter = Animator::StringToHash("Highlight");
}

void GoldItemBehaviour::HighlightItem() {
    if (animator) animator->SetTrigger(highlightParameter);
}

}  // namespace Kelvane::Dunmoor
