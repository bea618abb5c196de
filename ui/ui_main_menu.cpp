#include "ui/ui_main_menu.h"

#include <limits>

#include "board/game_controller.h"
#include "level/levels_database.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/button.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/page_controller.h"
#include "store/store_controller.h"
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
    if (coinsPanel) coinsPanel->Initialise();
    Subscribe<&UIMainMenu::ResetProgressButton>(resetButton, this);
    Subscribe<&UIMainMenu::NextLevelButton>(nextButton, this);
    Subscribe<&UIMainMenu::PrevLevelButton>(prevButton, this);
    Subscribe<&UIMainMenu::HideDevPanelButton>(hideButton, this);
}

void UIMainMenu::PlayShowAnimation() {
    if (isPageDisplayed) return;
    isPageDisplayed = true;
    UILevelNumberText::Show(false);
    SettingsPanel::ShowPanel(false);
    PageController::OnPageOpened(this);
}

void UIMainMenu::PlayHideAnimation() {
    if (!isPageDisplayed) return;
    isPageDisplayed = false;
    SettingsPanel::HidePanel(false);
    PageController::OnPageClosed(this);
}

void UIMainMenu::StoreButton() {
    // The store page keeps the board's swipes off from its show until its hide is done, and its
    // close button shows the menu again.
    Store::StoreController::OpenStore();
    if (!Store::StoreController::storeUI) return;
    // The store covers the screen: the menu's buttons and the settings switches step aside
    // rather than wait beneath it. The board stays in its menu phase meanwhile.
    PageController::HidePage<UIMainMenu>();
}

void UIMainMenu::ResetProgressButton() {
    GameController::SetCurrentLevelDev(0);
    GameController::LoadLevelDev();
}

void UIMainMenu::NextLevelButton() {
    // Only the last level wraps to the first. An index already past the last level (the index
    // counts on as levels are completed, and the board is looked up round the levels) goes one
    // further, as completing its level would (the largest index has none after it).
    const int32_t current = GameController::CurrentLevelIndex();
    const bool wraps = current == LevelsDatabase::LevelsCount() - 1 || current == std::numeric_limits<int32_t>::max();
    const int32_t index = wraps ? 0 : current + 1;
    GameController::SetCurrentLevelDev(index);
    GameController::LoadLevelDev();
}

void UIMainMenu::PrevLevelButton() {
    int32_t index = GameController::CurrentLevelIndex() - 1;
    if (index < 0) index = LevelsDatabase::LevelsCount() - 1;
    GameController::SetCurrentLevelDev(index);
    GameController::LoadLevelDev();
}

void UIMainMenu::HideDevPanelButton() {
    if (devPanel) devPanel->SetActive(false);
}

}  // namespace Kelvane::Dunmoor
