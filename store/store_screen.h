#pragma once
// What the store controller asks of its screen: the controller sits below the pages, so it
// knows its screen only through this. The store page implements it, and the scene that builds
// both hands the page to the controller (StoreController::storeUI).
//
//   store.storeUI = &page;                 // in the scene's wiring
//   storeUI->InitStoreUI();                // after every selection, purchase and rewarded video
#include "store/tab_data.h"

namespace Kelvane {
class UIPage;
}

namespace Kelvane::Store {

class StoreScreen {
public:
    // Binds the screen's tab buttons to the store's tabs, each calling `onTabClicked`.
    virtual void InitTabs(TabData::SimpleTabDelegate onTabClicked) = 0;
    // Marks the tab's button as the selected one and rebuilds the screen.
    virtual void SetSelectedTab(TabData& tabData) = 0;
    // The full rebuild from the store's state: cells, preview, tabs.
    virtual void InitStoreUI() = 0;
    // The page the page controller shows when the store opens.
    virtual UIPage& Page() = 0;

protected:
    ~StoreScreen() = default;
};

}  // namespace Kelvane::Store
