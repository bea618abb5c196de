#include "board/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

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

namespace {

// The save key of the current level's index.
constexpr const char* kLevelIndexKey = "Level Number";

// The largest index whose level number (index + 1, as the pages and the ads show it) is still
// a 32-bit integer, so that showing the index and counting it on never overflow.
constexpr int32_t kLastLevelIndex = std::numeric_limits<int32_t>::max() - 1;

// An index past kLastLevelIndex goes on from the same place in the play order at a small index:
// the board is the one counting on would have given (the lookup wraps), only the number drops.
int32_t InCountingRange(int64_t index, int32_t levelsCount) {
    if (index <= kLastLevelIndex) return int32_t(index);
    return levelsCount > 0 ? int32_t(index % levelsCount) : 0;
}

// A saved index the game cannot count from: below 0 (no level has a negative number) it starts
// again at the first level; past kLastLevelIndex it keeps its place in the play order.
void RepairLevelIndex(SaveStore& saves, IntSave& index, int32_t levelsCount) {
    const int32_t repaired = index.value < 0 ? 0 : InCountingRange(index.value, levelsCount);
    if (repaired == index.value) return;
    saves.ReportRepair(kLevelIndexKey, "the level index " + std::to_string(index.value) +
                                           (index.value < 0 ? " is negative" : " leaves no room to count on") +
                                           "; it is " + std::to_string(repaired) + " now");
    index.value = repaired;
}

}  // namespace

void GameController::Awake() {
    instance = this;
    if (uiController) uiController->Init();
    SaveStore& saves = SaveStore::Of(GetEngine());
    saves.Init(/*autoSave*/ true, /*clearSave*/ false, /*timeOverride*/ -1.0f);
    levelIndexSave = &saves.GetInt(kLevelIndexKey);
    if (currenciesController) currenciesController->Init();
    LevelsDatabase::instance = levelsDatabase;
    RepairLevelIndex(saves, *levelIndexSave, levelsDatabase ? int32_t(levelsDatabase->levels.size()) : 0);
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
    // A completion that can no longer end is not written ahead any more.
    SaveStore& saves = SaveStore::Of(GetEngine());
    saves.Settle(kLevelIndexKey);
    unpaidReward = 0;
    AnticipateUnpaidReward();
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
    levelIndexSave->value = InCountingRange(value, LevelsDatabase::instance ? LevelsDatabase::LevelsCount() : 0);
    SaveStore::Of(Instance().GetEngine()).MarkChanged();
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

void GameController::OnLevelSolved() {
    // A board played without the game flow (the board's own tests) has no progress to keep.
    if (!instance || !levelIndexSave) return;
    GameController& self = *instance;
    SaveStore& saves = SaveStore::Of(self.GetEngine());
    // What OnLevelComplete will store.
    const int32_t next =
        InCountingRange(int64_t(CurrentLevelIndex()) + 1, LevelsDatabase::instance ? LevelsDatabase::LevelsCount() : 0);
    saves.Anticipate(kLevelIndexKey, [next](Json& fields) { fields["value"] = next; });
    if (!LevelController::instance) return;
    self.unpaidReward += LevelController::RewardPerLevel();
    self.AnticipateUnpaidReward();
}

void GameController::OnLevelRewardPaid(int32_t reward) {
    if (!instance || instance->unpaidReward == 0) return;
    instance->unpaidReward = std::max<int64_t>(0, instance->unpaidReward - reward);
    instance->AnticipateUnpaidReward();
}

void GameController::AnticipateUnpaidReward() {
    SaveStore& saves = SaveStore::Of(GetEngine());
    const std::string coinsKey = CurrencyStore::SaveKey(CurrencyType::Coins);
    if (!saves.Has(coinsKey)) return;
    if (unpaidReward == 0) return saves.Settle(coinsKey);
    // As the currency store adds: saturated at the 32-bit limits.
    saves.Anticipate(coinsKey, [reward = unpaidReward](Json& fields) {
        const Json& amount = fields["amount"];
        const int64_t paid = amount.is_number_integer() ? amount.get<int64_t>() : 0;
        fields["amount"] = std::clamp<int64_t>(paid + reward, std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max());
    });
}

void GameController::OnLevelComplete() {
    SetCurrentLevelIndex(CurrentLevelIndex() + 1);
    SaveStore::Of(Instance().GetEngine()).Settle(kLevelIndexKey);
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
    self.skipLevelIndex = CurrentLevelIndex();
    AdsManager::Of(self.GetEngine()).ShowRewardedVideo(self.skipCallback, /*showErrorMessage*/ true);
}

void GameController::OnSkipVideoResult(bool rewarded) {
    // A video closed early changes nothing: the board and its moves stay.
    if (!rewarded) return;
    // The level was solved meanwhile: the sequence moves on to the next one, or already has, and
    // the reward must not skip a level the player has not seen.
    if (IsLevelCompleting() || skipLevelIndex != CurrentLevelIndex()) return;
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
