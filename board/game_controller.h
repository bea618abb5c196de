#pragma once
// The game flow: starts the game, keeps the persisted level index, hands the current level to
// the board and moves the player from level to level. Every way of leaving a level (completion,
// reload, skip, the developer's level choice) ends in StartGame, which builds the level of the
// current index behind the main menu.
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/multicast_event.h"
#include "platform/framework/ads/ads_callbacks.h"

namespace Kelvane {
class CurrencyStore;
class IntSave;
class PageController;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class LevelsDatabase;
struct Level;

// The game flow's events on one engine. They live as long as the engine, so that a page may
// subscribe before the controller wakes and unsubscribe after it has gone.
class GameFlowEvents : public EngineService {
public:
    static GameFlowEvents& Of(Engine& engine);

    // Raised whenever completion, a skip or the level choice changes the index.
    StaticEvent<> OnLevelChanged;
};

class GameController : public Component {
public:
    // The scene's controller: std::logic_error when it has none, or nullptr.
    static GameController& Of(Engine& engine);
    static GameController* Find(Engine& engine);

    // Set in the scene.
    PageController* uiController = nullptr;
    LevelsDatabase* levelsDatabase = nullptr;
    CurrencyStore* currenciesController = nullptr;

    // The level last handed to the board.
    const Level* currentLevel = nullptr;

    // The save store's integer under "Level Number": the current level index. Taken at
    // creation, dropped as the controller goes.
    IntSave* levelIndexSave = nullptr;

    // Raised whenever completion, a skip or the level choice changes the index.
    static StaticEvent<>& OnLevelChanged(Engine& engine) { return GameFlowEvents::Of(engine).OnLevelChanged; }

    // Zero-based; keeps counting past the last level (the lookup wraps), up to the largest
    // index whose level number still fits 32 bits, after which it goes on at the same place of
    // the play order at a small index. A saved index below 0 starts again at 0. std::logic_error
    // before the controller has taken its save, or without a controller.
    static int32_t CurrentLevelIndex(Engine& engine);
    // The index of the level on the board: the replayed one during a replay, the current one
    // otherwise. std::logic_error as CurrentLevelIndex.
    static int32_t PlayedLevelIndex(Engine& engine);
    // A level chosen on the level map is on the board (from PlayLevel until its completion ends,
    // or the player leaves it): its solve never moves the current level, and the board the
    // player left at the current level is not the one on screen. False without a controller.
    static bool IsReplaying(Engine& engine);
    // The level map's choice: the level at `position` (zero-based in the play order) is built
    // behind the main menu. A position before the current level (every one, once the index has
    // counted past the last level) is a replay; the current level's position plays it as usual;
    // a position after it is locked and changes nothing (false), as does a completion running.
    static bool PlayLevel(Engine& engine, int32_t position);
    // The position in the play order of a level index.
    static int32_t PositionOf(Engine& engine, int32_t levelIndex);

    // The last solve of this scene, from the frame it was solved on: the moves made, the level's
    // par, the stars they earn, the coins it pays (a level's reward, or for a replay 0 unless it
    // earns more stars than the best saved before it) and whether it was a replay.
    struct Solve {
        int32_t position = 0;
        int32_t moves = 0;
        int32_t par = 0;
        int32_t stars = 0;
        int32_t reward = 0;
        bool replay = false;
    };
    static std::optional<Solve> LastSolve(Engine& engine);

    // The coins of the currency store.
    static int32_t Coins(Engine& engine);
    static void SetCoins(Engine& engine, int32_t value);

    // The board is solved: the level's reward and the move to the next level are the player's from
    // now on (a replay keeps the current level and pays as LastSolve says), and the level's best
    // result is saved in the same write, though the completion sequence plays them out over the next seconds (the page
    // pays the reward when its first coin lands, the index advances at the end). The save file has both from this
    // frame's write on (SaveStore::Anticipate), so that a kill at any moment neither loses the level nor pays it twice.
    static void OnLevelSolved(Engine& engine);
    // The completion page paid a solved level's reward into the coin balance.
    static void OnLevelRewardPaid(Engine& engine, int32_t reward);
    // The last step of the completion sequence: the index advances and the next board is built.
    static void OnLevelComplete(Engine& engine);
    // The player's first touch: leaves the main menu and tests a board solved as loaded.
    static void OnTapPerformed(Engine& engine);
    // Rebuilds the current level from its stored layout.
    static void ReloadLevel(Engine& engine);
    // Advances to the next level for a rewarded video watched to its reward.
    static void SkipLevel(Engine& engine);
    // The developer's level choice: sets the index without any range test...
    static void SetCurrentLevelDev(Engine& engine, int32_t levelIndex);
    // ... and builds the level it names.
    static void LoadLevelDev(Engine& engine);

protected:
    // Creation: the page controller, the save store, the level index, the currency store, the
    // levels database, then the pages, in this order.
    void Awake() override;
    // Scene start: the store, the first board, then the loading screen may hide.
    void Start() override;
    void OnDestroy() override;

private:
    int32_t LevelIndex() const;
    void SetCurrentLevelIndex(int32_t value);
    void RaiseLevelChanged();
    // The board's completion sequence runs: the level is solved and leaving.
    bool IsLevelCompleting();
    void StartGame();
    // StartGame, then the slides the player left the current level with made on its board.
    void StartGameAsLeft();
    void OnSkipVideoResult(bool rewarded);
    void AnticipateUnpaidReward();
    int32_t PlayedIndex() const;
    void LeaveReplay();

    // Made on the first skip and reused.
    RewardedVideoCallback skipCallback;
    // Solved levels' rewards not yet in the balance, which the save writes ahead.
    int64_t unpaidReward = 0;
    // The level index the last skip was asked on: its reward skips that level and no other (the
    // skip button is live while a solved board starts completing, so the video may end after the
    // index has moved on).
    std::optional<int32_t> skipLevelIndex;
    // The position of the level being replayed, if one is.
    std::optional<int32_t> replayPosition;
    std::optional<Solve> lastSolve;
};

}  // namespace Kelvane::Dunmoor
