/*
 * Hands a page's show and hide animations to the PageController, and switches its drawing and
 * input through the canvas and pointer receiver, skipping whichever is not set.
 */
#include "platform/framework/ui/ui_page.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/page_controller.h"

namespace Kelvane {

void UIPage::PlayShowAnimation() { PageController::OnPageOpened(this); }
void UIPage::PlayHideAnimation() { PageController::OnPageClosed(this); }

void UIPage::ResolveSurfaces() {
    // A surface that is already assigned is kept.
    if (!canvas) canvas = GetSceneObject().GetComponent<Canvas>();
    if (!pointerReceiver) pointerReceiver = GetSceneObject().GetComponent<PointerReceiver>();
}

void UIPage::SetDrawing(bool on) {
    if (canvas) canvas->SetEnabled(on);
}

void UIPage::SetInput(bool on) {
    if (pointerReceiver) pointerReceiver->SetEnabled(on);
}

}  // namespace Kelvane
