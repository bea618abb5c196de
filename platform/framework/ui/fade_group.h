#pragma once
// A fade group: one alpha for everything beneath it (multiplied down the tree), and two
// switches for pointer input beneath it: whether its buttons respond, and whether its
// elements catch presses at all.
#include "platform/engine/component.h"

namespace Kelvane {

class SceneObject;

class FadeGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    // Whether the enabled fade groups on `object` and above it let its buttons respond.
    static bool AllowsInteraction(const SceneObject& object);
    // The product of the alphas of the enabled fade groups on `object` and above it.
    static float EffectiveAlpha(const SceneObject& object);
};

}  // namespace Kelvane
