#include "ui/ui_main_menu.h"

#include <limits>

#include "board/game_controller.h"
#include "board/levels_in_use.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/page_controller.h"
#include "store/store_controller.h"
#include "ui/ui_level_map.h"
#include "ui/ui_level_number_text.h"

namespace Kelvane::Dunmoor {

namespace {

template <auto Handler>
void Subscribe(Button* button, UIMainMenu* page) {
    if (button) button->onClick += Delegate<void()>::Bind<Handler>(page);
}

}  // namespace

// The buttons live below the page's object and go with it, so their handlers never outlive it.
void UIMainMenu::Initialise() {
    Subscribe<&UIMainMenu::StoreButton>(storeButton, this);
    Subscribe<&UIMainMenu::LevelMapButton>(levelMapButton, this);
    if (coinsPanel) coinsPanel->Initialise();
    Subscribe<&UIMainMenu::ResetProgressButton>(resetButton, this);
    Subscribe<&UIMainMenu::NextLevelButton>(nextButton, this);
    Subscribe<&UIMainMenu::PrevLevelButton>(prevButton, this);
    Subscribe<&UIMainMenu::HideDevPanelButton>(hideButton, this);
}

void UIMainMenu::PlayShowAnimation() {
    if (isPageDisplayed) return;
    isPageDisplayed = true;
    UILevelNumberText::Show(GetEngine(), false);
    SettingsPanel::ShowPanel(GetEngine(), false);
    PageController::OnPageOpened(this);
}

void UIMainMenu::PlayHideAnimation() {
    if (!isPageDisplayed) return;
    isPageDisplayed = false;
    SettingsPanel::HidePanel(GetEngine(), false);
    PageController::OnPageClosed(this);
}

void UIMainMenu::StoreButton() {
    // The store page keeps the board's swipes off from its show until its hide is done, and its
    // close button shows the menu again.
    Store::StoreController* store = Store::StoreController::Find(GetEngine());
    if (!store) return;
    store->OpenStore();
    if (!store->storeUI) return;
    // The store covers the screen: the menu's buttons and the settings switches step aside
    // rather than wait beneath it. The board stays in its menu phase meanwhile.
    PageController::HidePage<UIMainMenu>(GetEngine());
}

void UIMainMenu::LevelMapButton() {
    // The map covers the screen as the store does; its close button shows the menu again.
    if (!PageController::GetPage<UILevelMap>(GetEngine())) return;
    PageController::HidePage<UIMainMenu>(GetEngine());
    PageController::ShowPage<UILevelMap>(GetEngine());
}

void UIMainMenu::ResetProgressButton() {
    GameController::SetCurrentLevelDev(GetEngine(), 0);
    GameController::LoadLevelDev(GetEngine());
}

void UIMainMenu::NextLevelButton() {
    // Only the last level wraps to the first. An index already past the last level (the index
    // counts on as levels are completed, and the board is looked up round the levels) goes one
    // further, as completing its level would (the largest index has none after it).
    const int32_t current = GameController::CurrentLevelIndex(GetEngine());
    const int32_t count = LevelsInUse::Of(GetEngine()).LevelsCount();
    const bool wraps = current == count - 1 || current == std::numeric_limits<int32_t>::max();
    const int32_t index = wraps ? 0 : current + 1;
    GameController::SetCurrentLevelDev(GetEngine(), index);
    GameController::LoadLevelDev(GetEngine());
}

void UIMainMenu::PrevLevelButton() {
    int32_t index = GameController::CurrentLevelIndex(GetEngine()) - 1;
    if (index < 0) index = LevelsInUse::Of(GetEngine()).LevelsCount() - 1;
    GameController::SetCurrentLevelDev(GetEngine(), index);
    GameController::LoadLevelDev(GetEngine());
}

void UIMainMenu::HideDevPanelButton() {
    if (devPanel) devPanel->SetActive(false);
}

}  // namespace Kelvane::Dunmoor
