/*
 * Slides a rect along x between the place recorded by Init and an x off the screen; Show and Hide
 * run the same Slide with its ends swapped, and while a slide runs further calls do nothing, even
 * immediate ones.
 */
#include "ui/ui_main_menu_button.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane::Dunmoor {

void UIMainMenuButton::Init(float offScreenX) {
    rectXPosBehindOfTheScreen = offScreenX;
    savedRectPosX = rect->AnchoredPosition().x;
}

void UIMainMenuButton::Show(bool immediately) {
    Slide(immediately, rectXPosBehindOfTheScreen, savedRectPosX, showStoreAdButtonsCurve);
}

void UIMainMenuButton::Hide(bool immediately) {
    Slide(immediately, savedRectPosX, rectXPosBehindOfTheScreen, hideStoreAdButtonsCurve);
}

void UIMainMenuButton::Slide(bool immediately, float from, float to, const Easing& easing) {
    if (showHideCase.IsActive()) return;
    const float y = rect->AnchoredPosition().y;
    if (immediately) {
        rect->SetAnchoredPosition({to, y});
        return;
    }
    // The slide starts at the given end, wherever the rect stands now, so its full distance is
    // covered in showHideDuration.
    rect->SetAnchoredPosition({from, y});
    RectTransform* moved = rect;
    showHideCase =
        TweenService::Of(rect->GetEngine())
            .To([moved] { return moved->AnchoredPosition(); },
                [moved](Vec2 position) { moved->SetAnchoredPosition(position); }, Vec2(to, y), showHideDuration);
    // Dies with the button, never touching it afterwards.
    showHideCase.SetEase(easing).LinkTo(rect->GetSceneObject());
}

}  // namespace Kelvane::Dunmoor
