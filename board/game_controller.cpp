#include "board/game_controller.h"

#include <stdexcept>

#include "board/level_controller.h"
#include "level/levels_database.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/loading/loading_screen.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/page_controller.h"
#include "store/store_controller.h"
#include "ui/ui_game.h"
#include "ui/ui_main_menu.h"

namespace Kelvane::Dunmoor {

void GameController::Awake() {
    instance = this;
    if (uiController) uiController->Init();
    SaveStore& saves = SaveStore::Of(GetEngine());
    saves.Init(/*autoSave*/ true, /*clearSave*/ false, /*timeOverride*/ -1.0f);
    levelIndexSave = &saves.GetInt("Level Number");
    if (currenciesController) currenciesController->Init();
    LevelsDatabase::instance = levelsDatabase;
    // Last: the pages read the saves, the level index and the currencies as they initialise.
    if (uiController) uiController->InitPages();
}

void GameController::Start() {
    // The first board reads the store's selected skin.
    Store::StoreController::Init();
    StartGame();
    LoadingScreen::MarkGameAsReady();
}

void GameController::OnDestroy() {
    if (instance != this) return;
    instance = nullptr;
    levelIndexSave = nullptr;
    if (LevelsDatabase::instance == levelsDatabase) LevelsDatabase::instance = nullptr;
}

GameController& GameController::Instance() {
    if (!instance) throw std::logic_error("no GameController in the scene");
    return *instance;
}

int32_t GameController::CurrentLevelIndex() {
    if (!levelIndexSave) throw std::logic_error("the level index is read before the GameController took its save");
    return levelIndexSave->value;
}

void GameController::SetCurrentLevelIndex(int32_t value) {
    if (!levelIndexSave) throw std::logic_error("the level index is set before the GameController took its save");
    levelIndexSave->value = value;
}

int32_t GameController::Coins() { return CurrencyStore::Get(CurrencyType::Coins); }
void GameController::SetCoins(int32_t value) { CurrencyStore::Set(CurrencyType::Coins, value); }

void GameController::RaiseLevelChanged() { OnLevelChanged.Invoke(); }

bool GameController::IsLevelCompleting() {
    return LevelController::instance && LevelController::instance->IsCompleting();
}

void GameController::StartGame() {
    const Level& level = LevelsDatabase::GetLevel(CurrentLevelIndex());
    currentLevel = &level;
    LevelController::Load(level);
    PageController::ShowPage<UIMainMenu>();
    PageController::ShowPage<UIGame>();
}

void GameController::OnTapPerformed() {
    SettingsPanel::HidePanel(true);
    PageController::HidePage<UIMainMenu>();
    if (UIGame* game = PageController::GetPage<UIGame>()) {
        game->ShowInGameButtons();
        game->HideAllTutorials();
    }
    LevelController::OnTap();
}

void GameController::OnLevelComplete() {
    SetCurrentLevelIndex(CurrentLevelIndex() + 1);
    RaiseLevelChanged();
    PageController::ShowPage<UIMainMenu>();
    PageController::ShowPage<UIGame>();
    if (UIGame* game = PageController::GetPage<UIGame>()) game->HideInGameButtons();
    GameController& self = Instance();
    // Fire and forget: the next board is built at once, behind the interstitial if one shows.
    AdsManager::Of(self.GetEngine()).ShowInterstitial();
    self.StartGame();
}

void GameController::ReloadLevel() {
    // The game page and its buttons stay up for the first part of the completion sequence; the
    // solved level is on its way out, and a rebuild under the running sequence would let it fade
    // and hide the new board and then advance the index past it.
    if (IsLevelCompleting()) return;
    if (UIGame* game = PageController::GetPage<UIGame>()) game->HideInGameButtons();
    PageController::ShowPage<UIMainMenu>();
    Instance().StartGame();
}

void GameController::SkipLevel() {
    GameController& self = Instance();
    // The result comes later, from the ads manager's queue: it reaches whichever controller is
    // then in the scene, never one that has gone.
    if (!self.skipCallback)
        self.skipCallback = [](bool rewarded) {
            if (instance) instance->OnSkipVideoResult(rewarded);
        };
    AdsManager::Of(self.GetEngine()).ShowRewardedVideo(self.skipCallback, /*showErrorMessage*/ true);
}

void GameController::OnSkipVideoResult(bool rewarded) {
    // A video closed early changes nothing: the board and its moves stay.
    if (!rewarded) return;
    // The level was solved meanwhile: the sequence already moves on to the next one.
    if (IsLevelCompleting()) return;
    if (UIGame* game = PageController::GetPage<UIGame>()) game->HideInGameButtons();
    PageController::ShowPage<UIMainMenu>();
    SetCurrentLevelIndex(CurrentLevelIndex() + 1);
    RaiseLevelChanged();
    StartGame();
}

void GameController::SetCurrentLevelDev(int32_t levelIndex) { SetCurrentLevelIndex(levelIndex); }

void GameController::LoadLevelDev() {
    if (IsLevelCompleting()) return;
    RaiseLevelChanged();
    Instance().StartGame();
}

}  // namespace Kelvane::Dunmoor
