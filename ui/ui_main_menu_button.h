#pragma once
// A slide of one menu button between its own place and a place off the screen, along x.
// Not a component: a page that slides buttons holds one per button and calls Init once the
// button stands at its own place.
#include "platform/framework/tween/ease.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
class RectTransform;
}

namespace Kelvane::Dunmoor {

class UIMainMenuButton {
public:
    // Set in the scene.
    RectTransform* rect = nullptr;
    Easing showStoreAdButtonsCurve = Ease::OutCubic;
    Easing hideStoreAdButtonsCurve = Ease::InCubic;
    float showHideDuration = 0.3f;

    float savedRectPosX = 0.0f;
    float rectXPosBehindOfTheScreen = 0.0f;
    TweenHandle showHideCase;

    // Remembers the off-screen x and the button's current layout x.
    void Init(float offScreenX);
    // Nothing while a slide runs.
    void Show(bool immediately);
    void Hide(bool immediately);

private:
    void Slide(bool immediately, float from, float to, const Easing& easing);
};

}  // namespace Kelvane::Dunmoor
