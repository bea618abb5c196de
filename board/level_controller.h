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
#include <vector>

#include "board/playing_field.h"
#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/routine.h"

namespace Kelvane {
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
    using CellEvent = StaticEvent<>;

    static inline LevelController* instance = nullptr;

    // Coins given for a completed level.
    int32_t rewardPerLevel = 10;
    // The four ground strips around the board; set in the scene.
    Transform* topGroundTransform = nullptr;
    Transform* bottomGroundTransform = nullptr;
    Transform* rightGroundTransform = nullptr;
    Transform* leftGroundTransform = nullptr;
    // Set in the scene; the controller itself does not use it.
    std::shared_ptr<Material> groundMaterial;

    // Raised once when the completion sequence starts; every cell of the board listens.
    static inline CellEvent OnFinalAnimation;
    // Raised once the cart has ridden the route; rail cells and the board pieces listen.
    static inline CellEvent OnDisableEnvironment;

    // The level on the board (owned by the levels database).
    const Level* level = nullptr;
    std::unique_ptr<PlayingField> playgroud;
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
    // Added to the controller's own object at creation.
    Swipe* swipeControls = nullptr;

    // The board waits for the player's first touch.
    static inline bool isStart = false;

    // The live environment skin; nullptr until the first level load.
    static EnvironmentSkinBehavior* EnvironmentSkin() { return environmentSkin; }

    // The controller's values; reading or writing them without a controller is std::logic_error.
    static int32_t RewardPerLevel();
    static bool HasMines();
    static void SetHasMines(bool value);
    static int32_t GoldBarsAmount();
    static void SetGoldBarsAmount(int32_t value);

    // Builds the board of `levelToLoad` (making the skin from the store's selection when none
    // is live) and waits for the first touch.
    static void Load(const Level& levelToLoad);
    // The first touch of a level: a board solved as loaded completes at once.
    static void OnTap();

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
    static LevelController& Instance();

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
    void Move(GridCoord direction);
    void OnCellMoved();
    void UpdateMinesRotation(bool forFinalPath);
    void UpdateRotationForMine(MineBehaviour* mine, bool forFinalPath);
    bool UpdateRotationForNeigbour(MineBehaviour& mine, GridCoord neighbourIndex, Vec3 rotation, bool forFinalPath);
    bool IsOnMovePath(Vec3 position) const;

    // ---- completion ----
    void CheckForLevelComplete();
    void VibrateLong();

    friend class LiveSkinLink;
    static inline EnvironmentSkinBehavior* environmentSkin = nullptr;

    RoutineHandle completion;
    // The delayed long vibration of the sequence, made once and reused for every level.
    Callback vibrationCallback;
    bool sceneStarted = false;
    bool subscribedToStore = false;
};

}  // namespace Kelvane::Dunmoor
