#include "ui/ui_covering_page.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/page_controller.h"

namespace Kelvane::Dunmoor {

void UICoveringPage::Initialise() {
    GetSceneObject().SetActive(false);
    InitialisePage();
}

void UICoveringPage::PlayShowAnimation() {
    if (isPageDisplayed) return;
    swipeClaim_.Hold(GetEngine());
    GetSceneObject().SetActive(true);
    PageController::OnPageOpened(this);
}

void UICoveringPage::PlayHideAnimation() {
    GetSceneObject().SetActive(false);
    swipeClaim_.Release();
    PageController::OnPageClosed(this);
}

// A page destroyed while shown would otherwise keep the board's swipes off for good.
void UICoveringPage::OnDestroy() { swipeClaim_.Release(); }

}  // namespace Kelvane::Dunmoor
