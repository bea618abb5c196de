/*
 * Fills one tab's widgets from its data and forwards clicks to the callback given to Init; the
 * click handler leaves the selected look to SetSelectedStatus.
 */
#include "ui/ui_store_tab.h"

#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/graphic.h"

namespace Kelvane::Store {

namespace {

void Show(Image* image, bool shown) {
    if (image) image->GetSceneObject().SetActive(shown);
}

}  // namespace

// The button lives on the tab's own object and goes with it.
void UIStoreTab::Awake() {
    if (button) button->onClick += Delegate<void()>::Bind<&UIStoreTab::OnButtonClick>(this);
}

void UIStoreTab::Init(TabData& tabData, TabData::SimpleTabDelegate onSelected) {
    // Keeps a pointer, not a copy, so tabData must outlive its use here.
    data = &tabData;
    onTabSelected = std::move(onSelected);
    if (text) text->text = tabData.Name();
    if (backImage) backImage->color = tabData.BackgroundColor();
}

void UIStoreTab::SetSelectedStatus(bool selected) {
    isSelected = selected;
    // The masks get opposite states: true shows enabledMask and hides disabledMask, false does the
    // reverse.
    Show(enabledMask, selected);
    Show(disabledMask, !selected);
    if (button) button->interactable = !selected;
}

void UIStoreTab::OnButtonClick() {
    // A click does nothing until both the callback and the data are set.
    if (onTabSelected && data) onTabSelected(*data);
}

}  // namespace Kelvane::Store
