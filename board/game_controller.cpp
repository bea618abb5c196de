#include "board/game_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "board/game_pages_port.h"
#include "board/level_controller.h"
#include "board/level_progress.h"
#include "board/level_results.h"
#include "board/levels_in_use.h"
#include "level/level.h"
#include "level/levels_database.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/scene_instances.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/loading/loading_screen.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/page_controller.h"
#include "store/store_controller.h"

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

// The levels the scene plays; none before the game flow publishes them.
int32_t LevelsCountInUse(Engine& engine) {
    const LevelsInUse& levels = LevelsInUse::Of(engine);
    return levels.instance ? levels.LevelsCount() : 0;
}

}  // namespace

GameFlowEvents& GameFlowEvents::Of(Engine& engine) {
    if (GameFlowEvents* events = engine.FindService<GameFlowEvents>()) return *events;
    return engine.AddService<GameFlowEvents>();
}

GameController& GameController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<GameController>("GameController");
}

GameController* GameController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<GameController>(); }

void GameController::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    if (uiController) uiController->Init();
    SaveStore& saves = SaveStore::Of(GetEngine());
    saves.Init(/*autoSave*/ true, /*clearSave*/ false, /*timeOverride*/ -1.0f);
    levelIndexSave = &saves.GetInt(kLevelIndexKey);
    if (currenciesController) currenciesController->Init();
    LevelsInUse::Of(GetEngine()).instance = levelsDatabase;
    const int32_t levelsCount = levelsDatabase ? int32_t(levelsDatabase->levels.size()) : 0;
    RepairLevelIndex(saves, *levelIndexSave, levelsCount);
    // The results of the levels played so far are checked (and repaired) at start, with the rest of
    // the save, so that a bad one is set right before anything is written over it.
    for (int32_t position = 0; position < levelsCount && position <= levelIndexSave->value; ++position)
        ReadLevelResult(saves, position, levelsDatabase->levels[size_t(position)].fewestMoves);
    // Last: the pages read the saves, the level index and the currencies as they initialise.
    if (uiController) uiController->InitPages();
}

void GameController::Start() {
    // The first board reads the store's selected skin.
    if (Store::StoreController* store = Store::StoreController::Find(GetEngine())) store->Init();
    else Debug::LogError("[Store Module] StoreController::Init: no store controller with a database in the scene");
    StartGameAsLeft();
    LoadingScreen::MarkGameAsReady(GetEngine());
}

void GameController::StartGameAsLeft() {
    // The slides the player left the current level with (in the last run, or for a level replayed
    // from the map), read before the board is built (which starts the level with none), then made
    // on it.
    const auto slides = LevelProgress::Read(GetEngine(), LevelIndex());
    StartGame();
    if (slides && !LevelController::Of(GetEngine()).Resume(*slides))
        LevelProgress::Refuse(GetEngine(), LevelIndex(), "a swipe cannot slide on the level's board");
}

void GameController::OnDestroy() {
    if (Find(GetEngine()) != this) return;
    // A completion that can no longer end is not written ahead any more.
    SaveStore& saves = SaveStore::Of(GetEngine());
    saves.Settle(kLevelIndexKey);
    LevelProgress::Settle(GetEngine());
    unpaidReward = 0;
    AnticipateUnpaidReward();
    levelIndexSave = nullptr;
    LevelsInUse::Of(GetEngine()).Withdraw(levelsDatabase);
    SceneInstances::Of(GetEngine()).Unregister(*this);
}

int32_t GameController::LevelIndex() const {
    if (!levelIndexSave) throw std::logic_error("the level index is read before the GameController took its save");
    return levelIndexSave->value;
}

int32_t GameController::CurrentLevelIndex(Engine& engine) {
    GameController* self = Find(engine);
    if (!self) throw std::logic_error("the level index is read before the GameController took its save");
    return self->LevelIndex();
}

int32_t GameController::PlayedIndex() const { return replayPosition ? *replayPosition : LevelIndex(); }

int32_t GameController::PlayedLevelIndex(Engine& engine) {
    GameController* self = Find(engine);
    if (!self) throw std::logic_error("the level index is read before the GameController took its save");
    return self->PlayedIndex();
}

bool GameController::IsReplaying(Engine& engine) {
    const GameController* self = Find(engine);
    return self && self->replayPosition.has_value();
}

int32_t GameController::PositionOf(Engine& engine, int32_t levelIndex) {
    const int32_t count = LevelsCountInUse(engine);
    return count > 0 ? levelIndex % count : levelIndex;
}

std::optional<GameController::Solve> GameController::LastSolve(Engine& engine) {
    const GameController* self = Find(engine);
    return self ? self->lastSolve : std::nullopt;
}

bool GameController::PlayLevel(Engine& engine, int32_t position) {
    GameController& self = Of(engine);
    const int32_t count = LevelsCountInUse(engine);
    if (position < 0 || position >= count || self.IsLevelCompleting()) return false;
    const int32_t current = self.LevelIndex();
    // Past the last level the index wraps round the play order: every level has been passed.
    const bool passed = current >= count || position < current;
    if (!passed && position != current) return false;
    if (passed && position != PositionOf(engine, current)) self.replayPosition = position;
    else self.replayPosition.reset();
    self.RaiseLevelChanged();
    // The current level chosen on the map goes on from where the player left it.
    if (self.replayPosition) self.StartGame();
    else self.StartGameAsLeft();
    return true;
}

void GameController::LeaveReplay() {
    if (!replayPosition) return;
    replayPosition.reset();
    RaiseLevelChanged();
}

void GameController::SetCurrentLevelIndex(int32_t value) {
    if (!levelIndexSave) throw std::logic_error("the level index is set before the GameController took its save");
    levelIndexSave->value = InCountingRange(value, LevelsCountInUse(GetEngine()));
    SaveStore::Of(GetEngine()).MarkChanged();
}

int32_t GameController::Coins(Engine& engine) { return CurrencyStore::Get(engine, CurrencyType::Coins); }
void GameController::SetCoins(Engine& engine, int32_t value) { CurrencyStore::Set(engine, CurrencyType::Coins, value); }

void GameController::RaiseLevelChanged() { OnLevelChanged(GetEngine()).Invoke(); }

bool GameController::IsLevelCompleting() {
    const LevelController* board = LevelController::Find(GetEngine());
    return board && board->IsCompleting();
}

void GameController::StartGame() {
    Engine& engine = GetEngine();
    const Level& level = LevelsInUse::Of(engine).GetLevel(PlayedIndex());
    currentLevel = &level;
    LevelController::Load(engine, level);
    if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
        pages->ShowMainMenu();
        pages->ShowGamePage();
    }
}

void GameController::OnTapPerformed(Engine& engine) {
    SettingsPanel::HidePanel(engine, true);
    if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
        pages->HideMainMenu();
        pages->ShowInGameButtons();
        // The hints of the menu go, but a level that teaches a rule keeps it on screen.
        const LevelController* board = LevelController::Find(engine);
        pages->KeepTutorialsInPlay(board && board->teachesGold, board && board->teachesMines);
    }
    LevelController::OnTap(engine);
}

void GameController::OnLevelSolved(Engine& engine) {
    // A board played without the game flow (the board's own tests) has no progress to keep.
    GameController* found = Find(engine);
    if (!found || !found->levelIndexSave) return;
    GameController& self = *found;
    SaveStore& saves = SaveStore::Of(engine);
    const bool replay = self.replayPosition.has_value();
    // What OnLevelComplete will store; a replay stays at the current level.
    if (!replay) {
        const int32_t next = InCountingRange(int64_t(self.LevelIndex()) + 1, LevelsCountInUse(engine));
        saves.Anticipate(kLevelIndexKey, [next](Json& fields) { fields["value"] = next; });
        // The next level starts with no slides, in the same write; a replay leaves the current
        // level's board as the player left it.
        LevelProgress::AnticipateSolved(engine);
    }
    const LevelController* board = LevelController::Find(engine);
    if (!board) return;
    Solve solve{.position = PositionOf(engine, self.PlayedIndex()),
                .moves = board->MovesMade(),
                .par = board->level ? board->level->fewestMoves : 0,
                .replay = replay};
    solve.stars = StarsFor(solve.moves, solve.par);
    // A replay pays only for stars the player did not have: once, as the best saved goes up with it.
    const LevelResult before = ReadLevelResult(saves, solve.position, solve.par);
    solve.reward = !replay || solve.stars > before.stars ? LevelController::RewardPerLevel(engine) : 0;
    // Changed live in this frame, beside the anticipated index and coins: the same write has all.
    RecordLevelResult(saves, solve.position, solve.par, solve.moves);
    self.lastSolve = solve;
    self.unpaidReward += solve.reward;
    self.AnticipateUnpaidReward();
}

void GameController::OnLevelRewardPaid(Engine& engine, int32_t reward) {
    GameController* self = Find(engine);
    if (!self || self->unpaidReward == 0) return;
    self->unpaidReward = std::max<int64_t>(0, self->unpaidReward - reward);
    self->AnticipateUnpaidReward();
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

void GameController::OnLevelComplete(Engine& engine) {
    GameController& self = Of(engine);
    if (self.replayPosition) {
        // Back to the current level, as the player left it for the map; no interstitial, as no
        // new level begins.
        self.LeaveReplay();
        if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
            pages->ShowMainMenu();
            pages->ShowGamePage();
            pages->HideInGameButtons();
        }
        self.StartGameAsLeft();
        return;
    }
    self.SetCurrentLevelIndex(self.LevelIndex() + 1);
    SaveStore::Of(engine).Settle(kLevelIndexKey);
    self.RaiseLevelChanged();
    if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
        pages->ShowMainMenu();
        pages->ShowGamePage();
        pages->HideInGameButtons();
    }
    // Fire and forget: the next board is built at once, behind the interstitial if one shows.
    AdsManager::Of(engine).ShowInterstitial();
    self.StartGame();
    // The new board has written its empty progress itself.
    LevelProgress::Settle(engine);
}

void GameController::ReloadLevel(Engine& engine) {
    GameController& self = Of(engine);
    // The game page and its buttons stay up for the first part of the completion sequence; the
    // solved level is on its way out, and a rebuild under the running sequence would let it fade
    // and hide the new board and then advance the index past it.
    if (self.IsLevelCompleting()) return;
    if (GamePagesPort* pages = GamePagesPort::Find(engine)) {
        pages->HideInGameButtons();
        pages->ShowMainMenu();
    }
    self.StartGame();
}

void GameController::SkipLevel(Engine& engine) {
    GameController& self = Of(engine);
    // The result comes later, from the ads manager's queue: it reaches whichever controller is
    // then in this scene, never one that has gone.
    if (!self.skipCallback)
        self.skipCallback = [&engine](bool rewarded) {
            if (GameController* flow = Find(engine)) flow->OnSkipVideoResult(rewarded);
        };
    self.skipLevelIndex = self.LevelIndex();
    AdsManager::Of(engine).ShowRewardedVideo(self.skipCallback, /*showErrorMessage*/ true);
}

void GameController::OnSkipVideoResult(bool rewarded) {
    // A video closed early changes nothing: the board and its moves stay.
    if (!rewarded) return;
    // The level was solved meanwhile: the sequence moves on to the next one, or already has, and
    // the reward must not skip a level the player has not seen.
    if (IsLevelCompleting() || skipLevelIndex != LevelIndex()) return;
    if (GamePagesPort* pages = GamePagesPort::Find(GetEngine())) {
        pages->HideInGameButtons();
        pages->ShowMainMenu();
    }
    // Skipping a replay skips it back to the current level, which stays where it was.
    if (replayPosition) {
        LeaveReplay();
        return StartGameAsLeft();
    }
    SetCurrentLevelIndex(LevelIndex() + 1);
    RaiseLevelChanged();
    StartGame();
}

void GameController::SetCurrentLevelDev(Engine& engine, int32_t levelIndex) {
    GameController& self = Of(engine);
    if (!self.IsLevelCompleting()) self.replayPosition.reset();
    self.SetCurrentLevelIndex(levelIndex);
}

void GameController::LoadLevelDev(Engine& engine) {
    GameController& self = Of(engine);
    if (self.IsLevelCompleting()) return;
    self.RaiseLevelChanged();
    self.StartGame();
}

}  // namespace Kelvane::Dunmoor
