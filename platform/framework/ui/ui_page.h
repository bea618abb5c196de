#pragma once
// The base of every page shown by the page controller. A page holds whether it is displayed,
// its drawing surface (a canvas) and its input switch (a pointer receiver); the controller
// calls Initialise once, PlayShowAnimation when it shows the page and PlayHideAnimation when
// it hides it. A page reports the end of its animations with PageController::OnPageOpened and
// PageController::OnPageClosed (the base versions report at once).
#include "platform/engine/component.h"

namespace Kelvane {

class Canvas;
class PointerReceiver;
class PageController;

class UIPage : public Component {
public:
    // Empty: the canvas and the receiver on the page's own object, if any.
    Canvas* canvas = nullptr;
    PointerReceiver* pointerReceiver = nullptr;

    bool IsPageDisplayed() const { return isPageDisplayed; }

    virtual void Initialise() {}
    virtual void PlayShowAnimation();
    virtual void PlayHideAnimation();

protected:
    bool isPageDisplayed = false;

private:
    friend class PageController;
    void ResolveSurfaces();
    void SetDrawing(bool on);
    void SetInput(bool on);
};

}  // namespace Kelvane
