#pragma once
// One tab button of the store screen: the tab's caption on its colour, a mask that marks the
// selected tab, and a click that hands the tab to the store (StoreController::OnTabClicked).
#include "platform/engine/component.h"
#include "store/tab_data.h"

namespace Kelvane {
class Button;
class Image;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::Store {

class UIStoreTab : public Component {
public:
    // Set in the scene.
    Button* button = nullptr;
    TextLabel* text = nullptr;
    Image* enabledMask = nullptr;   // shown on the selected tab
    Image* disabledMask = nullptr;  // shown on the others
    Image* backImage = nullptr;     // tinted with the tab's colour
    TabData::SimpleTabDelegate onTabSelected;

    TabData* Data() const { return data; }
    void SetData(TabData* tabData) { data = tabData; }
    bool IsSelected() const { return isSelected; }
    void SetIsSelected(bool selected) { isSelected = selected; }

    void Init(TabData& tabData, TabData::SimpleTabDelegate onSelected);
    // The selected tab's button does not react.
    void SetSelectedStatus(bool selected);
    void OnButtonClick();

protected:
    void Awake() override;

private:
    TabData* data = nullptr;
    bool isSelected = false;
};

}  // namespace Kelvane::Store
