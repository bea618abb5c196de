#pragma once
// The game flow: starts the game, keeps the persisted level index, hands the current level to
// the board and moves the player from level to level. Every way of leaving a level (completion,
// reload, skip, the developer's level choice) ends in StartGame, which builds the level of the
// current index behind the main menu.
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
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

class GameController : public Component {
public:
    static inline GameController* instance = nullptr;

    // Set in the scene.
    PageController* uiController = nullptr;
    LevelsDatabase* levelsDatabase = nullptr;
    CurrencyStore* currenciesController = nullptr;

    // The level last handed to the board.
    const Level* currentLevel = nullptr;

    // The save store's integer under "Level Number": the current level index.
    static inline IntSave* levelIndexSave = nullptr;

    // Raised whenever completion, a skip or the level choice changes the index.
    static inline StaticEvent<> OnLevelChanged;

    // Zero-based; keeps counting past the last level (the lookup wraps), up to the largest
    // index whose level number still fits 32 bits, after which it goes on at the same place of
    // the play order at a small index. A saved index below 0 starts again at 0. std::logic_error
    // before the controller has taken its save.
    static int32_t CurrentLevelIndex();
    // The coins of the currency store.
    static int32_t Coins();
    static void SetCoins(int32_t value);

    // The board is solved: the level's reward and the move to the next level are the player's from
    // now on, though the completion sequence plays them out over the next seconds (the page pays
    // the reward when its first coin lands, the index advances at the end). The save file has
    // both from this frame's write on (SaveStore::Anticipate), so that a kill at any moment
    // neither loses the level nor pays it twice.
    static void OnLevelSolved();
    // The completion page paid a solved level's reward into the coin balance.
    static void OnLevelRewardPaid(int32_t reward);
    // The last step of the completion sequence: the index advances and the next board is built.
    static void OnLevelComplete();
    // The player's first touch: leaves the main menu and tests a board solved as loaded.
    static void OnTapPerformed();
    // Rebuilds the current level from its stored layout.
    static void ReloadLevel();
    // Advances to the next level for a rewarded video watched to its reward.
    static void SkipLevel();
    // The developer's level choice: sets the index without any range test...
    static void SetCurrentLevelDev(int32_t levelIndex);
    // ... and builds the level it names.
    static void LoadLevelDev();

protected:
    // Creation: the page controller, the save store, the level index, the currency store, the
    // levels database, then the pages, in this order.
    void Awake() override;
    // Scene start: the store, the first board, then the loading screen may hide.
    void Start() override;
    void OnDestroy() override;

private:
    static GameController& Instance();
    static void SetCurrentLevelIndex(int32_t value);
    static void RaiseLevelChanged();
    // The board's completion sequence runs: the level is solved and leaving.
    static bool IsLevelCompleting();
    void StartGame();
    void OnSkipVideoResult(bool rewarded);
    void AnticipateUnpaidReward();

    // Made on the first skip and reused.
    RewardedVideoCallback skipCallback;
    // Solved levels' rewards not yet in the balance, which the save writes ahead.
    int64_t unpaidReward = 0;
    // The level index the last skip was asked on: its reward skips that level and no other (the
    // skip button is live while a solved board starts completing, so the video may end after the
    // index has moved on).
    std::optional<int32_t> skipLevelIndex;
};

}  // namespace Kelvane::Dunmoor
