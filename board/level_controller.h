#pragma once
// The board controller: turns a level into the visible board (cells, rail shapes, the ground,
// tracks and scenery around it), takes the player's swipes, slides tiles, and runs the
// completion sequence of a solved board before handing over to the game flow.
//
// Its implementation is split by role: level_controller.cpp (creation, loading, the skin),
// board_shapes.cpp (the rail shape of a tile, by the table of rail_shapes.h),
// board_surroundings.cpp (ground strips, tracks, scenery), level_controller_moves.cpp (swipes,
// moves, mine turning) and level_completion.cpp (the completion test and sequence).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "actors/board_events.h"
#include "board/playing_field.h"
#include "level/cell_types.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/routine.h"
#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane {
class Engine;
class Material;
class Transform;
}  // namespace Kelvane

namespace Pathfinder {
class Path;
}

namespace Kelvane::Store {
enum class TabType : int32_t;
class ProductData;
}  // namespace Kelvane::Store

namespace Kelvane::Dunmoor {

class EnvironmentSkinBehavior;
class MineBehaviour;
class Swipe;
struct Level;

class LevelController : public Component {
public:
    using CellEvent = BoardEvents::CellEvent;

    // The scene's board controller: std::logic_error when it has none, or nullptr.
    static LevelController& Of(Engine& engine);
    static LevelController* Find(Engine& engine);

    // Coins given for a completed level.
    int32_t rewardPerLevel = 10;
    // The four ground strips around the board; set in the scene.
    Transform* topGroundTransform = nullptr;
    Transform* bottomGroundTransform = nullptr;
    Transform* rightGroundTransform = nullptr;
    Transform* leftGroundTransform = nullptr;
    // Set in the scene; the controller itself does not use it.
    std::shared_ptr<Material> groundMaterial;

    // The board-wide events of the engine's scene (BoardEvents), which the completion raises.
    // Raised once when the completion sequence starts; every cell of the board listens.
    static CellEvent& OnFinalAnimation(Engine& engine) { return BoardEvents::Of(engine).OnFinalAnimation; }
    // Raised once the cart has ridden the route; rail cells and the board pieces listen.
    static CellEvent& OnDisableEnvironment(Engine& engine) { return BoardEvents::Of(engine).OnDisableEnvironment; }

    // The level on the board (owned by the levels database).
    const Level* level = nullptr;
    std::unique_ptr<PlayingField> playgroud;
    // The board by the rules: made from the level at each load (in place, so the route search's
    // last answer never points at a board that is gone), slid with every move as the cells of
    // playgroud swap; the cells show it and animate it. Empty before the first load.
    std::optional<BoardModel> model;
    // The slides made since the level was loaded, in order: the board as moved is the level's
    // shuffled board with these slides made on it. Undo takes the last one back; its length is the
    // moves the player is shown and scored by.
    std::vector<SwipeDirection> history;
    int32_t MovesMade() const { return int32_t(history.size()); }
    // The solved route's cell centres, start to finish, once the board is solved; empty before.
    std::vector<Vec3> playerMovePath;
    // The lead-in track's centres, from its far end to the cell under the start.
    std::vector<Vec3> playerStartPath;
    // The lead-out track's centres, from the cell above the finish outwards.
    std::vector<Vec3> playerFinalPath;
    // Swipes are taken.
    bool isTouchActive = false;
    bool hasMines = false;
    int32_t goldBarsAmount = 0;
    // The board is the first of the levels in use with gold bars (with mines): it teaches that
    // rule, whose hint then stays on screen through play until the board is solved.
    bool teachesGold = false;
    bool teachesMines = false;
    // Added to the controller's own object at creation.
    Swipe* swipeControls = nullptr;

    // The board waits for the player's first touch.
    bool isStart = false;

    // A swipe in play that could move nothing, answered by a bump, a knock and a short vibration.
    struct Refusal {
        GridCoord hole;
        GridCoord direction;  // the swipe's, as a unit step
        bool atEdge = false;  // no cell behind the hole: the tiles along the board's edge bumped
    };
    // The refusals on the board since it was loaded, and the last of them.
    int32_t refusals = 0;
    std::optional<Refusal> lastRefusal;
    // How far the blocked tile leans into the hole; the tiles along an edge lean less, less
    // still the further they stand from the hole.
    static constexpr float kBlockedTileLean = 0.12f;
    static constexpr float kEdgeTileLean = 0.06f;

    // The live environment skin of the scene's board; nullptr until the first level load, and
    // without a board controller.
    static EnvironmentSkinBehavior* EnvironmentSkin(Engine& engine);

    // The controller's values; reading or writing them without a controller is std::logic_error.
    static int32_t RewardPerLevel(Engine& engine);
    static bool HasMines(Engine& engine);
    static void SetHasMines(Engine& engine, bool value);
    static int32_t GoldBarsAmount(Engine& engine);
    static void SetGoldBarsAmount(Engine& engine, int32_t value);

    // Builds the board of `levelToLoad` (making the skin from the store's selection when none
    // is live) and waits for the first touch.
    static void Load(Engine& engine, const Level& levelToLoad);
    // The first touch of a level: a board solved as loaded completes at once.
    static void OnTap(Engine& engine);

    // Takes the last slide back: the tile slides back as a move slides it, and the slide leaves
    // the history. Only while the board takes swipes in play (not on the menu, not while a tile
    // slides or the board completes) and with a slide to take back; false, and nothing happens,
    // otherwise.
    static bool Undo(Engine& engine);
    bool CanUndo() const;
    // The board as these slides leave the level just loaded, at once (no slide is animated): the
    // history and the moves are theirs. False, and the board stays as loaded, when one of them
    // cannot be made.
    bool Resume(const std::vector<SwipeDirection>& slides);

    // Stops input and starts the completion sequence for the solved route.
    void LevelComplete(std::shared_ptr<Pathfinder::Path> completePath);
    // The completion sequence; not started.
    Routine LevelCompleteAnimation(std::shared_ptr<Pathfinder::Path> completePath);
    // Highlights every gold bar whose cell the route does not pass.
    void HighlightNotPickedItems();
    // The mine at the other end of the tunnel.
    GridCoord GetOtherMineIndex(GridCoord firstMineIndex);
    // The completion sequence is running.
    bool IsCompleting() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // ---- building ----
    void LoadLevel();
    void InitNewEnvironmentSkin(const Store::ProductData& data);
    // A skin chosen before the first touch rebuilds the level; one chosen later keeps the board
    // as moved and lays its surroundings and colours again (RedressBoard).
    void OnStoreProductSeleted(Store::TabType tab, Store::ProductData& product);
    void RedressBoard();
    void SubscribeToStore();
    void UnsubscribeFromStore();
    void UpdatePathCellsGraphics();
    void UpdateGraphicsForCell(GridCoord index);
    void OnLevelLoaded();
    void HideEmptyCell();
    bool IsRailsCell(GridCoord index) const;
    bool IsOnBoard(GridCoord index) const;
    // Whether `board` is the first of the levels in use to hold `property` anywhere.
    static bool IsFirstLevelWith(Engine& engine, const Level& board, CellExtraProperty property);

    // ---- surroundings ----
    void SpawnEnvironment();
    void LayGroundStrips(int32_t width, int32_t height, int32_t leadInRows, int32_t leadOutRows);
    void LayLeadInTrack(int32_t rows);
    void LayLeadOutTrack(int32_t rows);
    void FillBoardSides();
    void FillRowWithScenery(int32_t row, int32_t railColumnA, int32_t railColumnB);
    void PlaceScenery(int32_t column, int32_t row);

    // ---- moves ----
    void OnSwipe(GridCoord direction);
    bool IsMoveAlowed(GridCoord direction);
    // A slide by the swipe's step; an undo takes the last slide off the history instead of
    // adding one.
    void Move(GridCoord direction, bool undo = false);
    // The one place the level in progress reaches the save (board/level_progress.h).
    void SaveProgress();
    void RefuseSwipe(GridCoord direction);
    // Every tile of the board back on its cell at once.
    void StopBumps();
    void OnCellMoved();
    void UpdateMinesRotation(bool forFinalPath);
    void UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath);
    bool UpdateRotationForNeigbour(MineBehaviour& mine, GridCoord neighbourIndex, Vec3 rotation, bool forFinalPath);
    bool IsOnMovePath(Vec3 position) const;

    // ---- completion ----
    void CheckForLevelComplete();
    void VibrateLong();

    // The scene's live skin (the actors keep it): the one this controller made last.
    EnvironmentSkinBehavior* LiveSkin() const;

    // Asks whether the model is solved, drawing its picks from the engine's generator.
    std::optional<PathFinder> pathFinder;
    RoutineHandle completion;
    // The delayed long vibration of the sequence, made once and reused for every level.
    Callback vibrationCallback;
    bool sceneStarted = false;
    bool subscribedToStore = false;
};

}  // namespace Kelvane::Dunmoor
