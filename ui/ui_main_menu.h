#pragma once
// The main menu, shown over the game page at every level start: the store and level map
// buttons, the coin balance, the settings panel and the developer level buttons.
#include "platform/framework/ui/ui_page.h"

namespace Kelvane {
class Button;
class CurrencyPanel;
class SceneObject;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class UIMainMenu : public UIPage {
public:
    // Set in the scene; the buttons live below the page's object. A button left empty is
    // simply not wired.
    Button* storeButton = nullptr;
    Button* levelMapButton = nullptr;  // opens the level map
    CurrencyPanel* coinsPanel = nullptr;
    SceneObject* devPanel = nullptr;
    Button* resetButton = nullptr;
    Button* nextButton = nullptr;
    Button* prevButton = nullptr;
    Button* hideButton = nullptr;

    void Initialise() override;
    void PlayShowAnimation() override;
    // The level number stays shown.
    void PlayHideAnimation() override;

    // The buttons' handlers.
    void StoreButton();
    void LevelMapButton();
    void ResetProgressButton();
    // Wrap around the levels of the database: "next" from the last level is the first, and from
    // an index past the last level the one after it.
    void NextLevelButton();
    void PrevLevelButton();
    void HideDevPanelButton();
};

}  // namespace Kelvane::Dunmoor
