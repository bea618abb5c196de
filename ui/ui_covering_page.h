#pragma once
// The base of a page that covers the board while it is shown (a help screen, a dialog): what the
// game's pages each do by hand, given to a new page by deriving from this class.
//   - Hidden until shown: Initialise switches the page's object off (none of its widgets or
//     routines run under another page) and the show switches it on again; the hide's end off.
//   - The board's swipes (board/swipe.h) are held off from the show until the hide is done, so a
//     drag on the page never slides a tile under it; the claim ends with the page, whether it is
//     destroyed shown or hiding.
//   - It reports opened and closed at once, so the page controller's Show and Hide complete in
//     the frame they are asked for.
// A derived page sets its widgets up in InitialisePage (subscribe its buttons there; they live
// below the page's object and go with it), and is shown and hidden through the controller:
//
//   PageController::ShowPage<UIHelpPage>(engine);
//   PageController::HidePage<UIHelpPage>(engine);
#include "board/swipe.h"
#include "platform/framework/ui/ui_page.h"

namespace Kelvane::Dunmoor {

class UICoveringPage : public UIPage {
public:
    void Initialise() final;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // While shown, and while a hide is under way.
    bool HoldsSwipes() const { return swipeClaim_.IsHeld(); }

protected:
    // The page's own set-up, once, when the controller initialises the pages.
    virtual void InitialisePage() {}
    void OnDestroy() override;

private:
    SwipeClaim swipeClaim_;
};

}  // namespace Kelvane::Dunmoor
