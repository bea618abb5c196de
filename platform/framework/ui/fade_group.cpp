/*
 * Both queries walk from the object up to the root and read the enabled groups on the way, keeping
 * no cached result.
 */
#include "platform/framework/ui/fade_group.h"

#include "platform/engine/scene_object.h"

namespace Kelvane {

bool FadeGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const FadeGroup*>(c.get()); group && group->Enabled() && !group->interactable)
                return false;
    return true;
}

float FadeGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1.0f;
    // An alpha of 0.5 beneath another 0.5 gives 0.25; with no group the result stays 1.
    for (const SceneObject* o = &object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* group = dynamic_cast<const FadeGroup*>(c.get()); group && group->Enabled()) alpha *= group->alpha;
    return alpha;
}

}  // namespace Kelvane
