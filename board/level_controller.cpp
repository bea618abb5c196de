#include "board/level_controller.h"

#include <stdexcept>
#include <string>

#include "actors/camera_controller.h"
#include "actors/colors_controller.h"
#include "actors/environment_skin_behavior.h"
#include "actors/player_controller.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/game_pages_port.h"
#include "board/levels_in_use.h"
#include "board/pools_handler.h"
#include "board/swipe.h"
#include "level/cell_types.h"
#include "level/level.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "store/product_data.h"
#include "store/store_controller.h"
#include "store/tab_type.h"

namespace Kelvane::Dunmoor {

namespace {

using ProductHandler = Store::StoreController::ProductDelegate;

}  // namespace

LevelController& LevelController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<LevelController>("LevelController");
}

LevelController* LevelController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<LevelController>(); }

EnvironmentSkinBehavior* LevelController::EnvironmentSkin(Engine& engine) {
    return EnvironmentSkinBehavior::Live(engine);
}

EnvironmentSkinBehavior* LevelController::LiveSkin() const { return EnvironmentSkinBehavior::Live(GetEngine()); }

void LevelController::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    PoolsHandler::Of(GetEngine()).Init();
    pathFinder.emplace(GetEngine().GetRandom());
    // A detector of its own, with the constructor's settings rather than the scene's.
    swipeControls = &GetSceneObject().AddComponent<Swipe>();
}

void LevelController::Start() {
    sceneStarted = true;
    SubscribeToStore();
}

void LevelController::OnEnable() {
    if (sceneStarted) SubscribeToStore();
}

void LevelController::OnDisable() { UnsubscribeFromStore(); }

void LevelController::OnDestroy() {
    UnsubscribeFromStore();
    Engine& engine = GetEngine();
    if (Find(engine) != this) return;
    SceneInstances::Of(engine).Unregister(*this);
    PoolsHandler::Of(engine).Clear();
    isStart = false;
}

void LevelController::SubscribeToStore() {
    if (subscribedToStore) return;
    // A board without a store in its scene keeps the skin it has.
    Store::StoreController* store = Store::StoreController::Find(GetEngine());
    if (!store) return;
    store->OnProductSelected += ProductHandler::Bind<&LevelController::OnStoreProductSeleted>(this);
    subscribedToStore = true;
}

void LevelController::UnsubscribeFromStore() {
    if (!subscribedToStore) return;
    if (Store::StoreController* store = Store::StoreController::Find(GetEngine()))
        store->OnProductSelected -= ProductHandler::Bind<&LevelController::OnStoreProductSeleted>(this);
    subscribedToStore = false;
}

int32_t LevelController::RewardPerLevel(Engine& engine) { return Of(engine).rewardPerLevel; }
bool LevelController::HasMines(Engine& engine) { return Of(engine).hasMines; }
void LevelController::SetHasMines(Engine& engine, bool value) { Of(engine).hasMines = value; }
int32_t LevelController::GoldBarsAmount(Engine& engine) { return Of(engine).goldBarsAmount; }
void LevelController::SetGoldBarsAmount(Engine& engine, int32_t value) { Of(engine).goldBarsAmount = value; }

void LevelController::Load(Engine& engine, const Level& levelToLoad) {
    LevelController& self = Of(engine);
    if (!self.LiveSkin()) {
        const Store::StoreController* store = Store::StoreController::Find(engine);
        const Store::ProductData* selected =
            store ? store->GetSelectedProductData(Store::TabType::Environment) : nullptr;
        if (selected && selected->ProductTemplate()) {
            self.InitNewEnvironmentSkin(*selected);
        } else {
            Debug::LogError(
                "LevelController: the store has no environment skin selected; the board is built "
                "without scenery");
        }
    }
    self.hasMines = false;
    self.goldBarsAmount = 0;
    self.level = &levelToLoad;
    self.LoadLevel();
    self.isTouchActive = true;
    self.isStart = true;
    // A level loaded anew starts with no slides, in the save too.
    self.SaveProgress();
}

void LevelController::OnTap(Engine& engine) {
    LevelController& self = Of(engine);
    if (!self.isStart) return;
    self.isStart = false;
    self.CheckForLevelComplete();
}

void LevelController::OnStoreProductSeleted(Store::TabType tab, Store::ProductData& product) {
    if (tab != Store::TabType::Environment) return;
    if (EnvironmentSkinBehavior* skin = LiveSkin()) skin->ReturnToPoolEveryting();
    PoolsHandler::Of(GetEngine()).ReturnRailsToPool();
    InitNewEnvironmentSkin(product);
    // Nothing to rebuild before the first level load.
    if (!level) return;
    // Before the first touch the board is as loaded, and is built again in the new skin. Once
    // play has begun it stays as the player moved it: only what the skin dresses is laid again.
    // A board resumed as moved waits on the menu too, and stays as moved.
    if (isStart && history.empty()) LoadLevel();
    else RedressBoard();
}

void LevelController::RedressBoard() {
    SpawnEnvironment();
    // The completion sequence fades the board out itself.
    if (!LiveSkin() || IsCompleting()) return;
    ColorsController::Of(GetEngine()).AppearingAnimation(0.2f, [this] {
        if (!IsCompleting()) HideEmptyCell();
    });
}

void LevelController::InitNewEnvironmentSkin(const Store::ProductData& data) {
    const ObjectTemplate* skinTemplate = data.ProductTemplate();
    if (EnvironmentSkinBehavior* live = LiveSkin()) {
        // Selecting the live skin again keeps it: a skin copy carries its template's name.
        if (skinTemplate && skinTemplate->name == live->GetSceneObject().Name()) return;
        // No longer live from here on, though its object goes only at the end of the frame.
        live->Withdraw();
        GetEngine().Destroy(live->GetSceneObject());
    }
    if (!skinTemplate) {
        Debug::LogError("LevelController: the product \"" + data.UniqueId() + "\" has no template");
        return;
    }
    SceneObject& skinObject = GetEngine().Instantiate(*skinTemplate);
    EnvironmentSkinBehavior* skin = skinObject.GetComponent<EnvironmentSkinBehavior>();
    if (!skin) {
        Debug::LogError("LevelController: the template \"" + skinTemplate->name + "\" is no environment skin");
        GetEngine().Destroy(skinObject);
        return;
    }
    skin->Initialise();
}

void LevelController::LoadLevel() {
    playerMovePath.clear();
    history.clear();
    StopBumps();
    refusals = 0;
    lastRefusal.reset();
    // The cells count them again as they take their gold bars and mines; a rebuild of the same
    // level (a skin change) must not count them twice.
    hasMines = false;
    goldBarsAmount = 0;
    PoolsHandler& pools = PoolsHandler::Of(GetEngine());
    if (EnvironmentSkinBehavior* skin = LiveSkin()) skin->ReturnToPoolEveryting();
    pools.ReturnToPoolEverything();
    playgroud.reset();
    playgroud = std::make_unique<PlayingField>(*level, pools.Pieces());
    model.emplace(BoardModel::AnyCells(*level));
    UpdatePathCellsGraphics();
    SpawnEnvironment();
    // The fades take their colours from the skin; without one the board keeps its colours.
    if (LiveSkin()) {
        ColorsController::Of(GetEngine()).AppearingAnimation(0.2f, [this] {
            // A fade that ends after the completion sequence has drawn the hole again leaves it drawn.
            if (!IsCompleting()) HideEmptyCell();
        });
    } else {
        HideEmptyCell();
    }
    OnLevelLoaded();
}

void LevelController::HideEmptyCell() {
    Engine& engine = GetEngine();
    if (!playgroud || !CellBehaviour::EmptyCell(engine)) return;
    const GridCoord hole = CellBehaviour::EmptyCellPosition(engine);
    if (IsOnBoard(hole)) (*playgroud)[hole]->DisableRenderer();
}

void LevelController::OnLevelLoaded() {
    const float width = float(level->size.x);
    const float height = float(level->size.z);
    Engine& engine = GetEngine();
    CameraController::Of(engine).Init(Vec3(width * 0.5f - 0.5f, 0.0f, height * 0.5f - 0.5f), level->size,
                                      GameController::CurrentLevelIndex(engine) != 0);
    PlayerController::Of(engine).Initialize(playerStartPath);
    GamePagesPort* pages = GamePagesPort::Find(engine);
    if (!pages) return;
    // A level left before its first touch (a level choice) would otherwise hand its hint on.
    pages->HideAllTutorials();
    teachesGold = goldBarsAmount >= 1 && IsFirstLevelWith(engine, *level, CellExtraProperty::Gold);
    teachesMines = hasMines && IsFirstLevelWith(engine, *level, CellExtraProperty::Mine);
    if (hasMines) pages->ShowMinesTutorial();
    if (goldBarsAmount >= 1) pages->ShowGoldTutorial();
}

bool LevelController::IsFirstLevelWith(Engine& engine, const Level& board, CellExtraProperty property) {
    const LevelsInUse& levels = LevelsInUse::Of(engine);
    if (!levels.instance) return false;
    const auto holds = [property](const Level& candidate) {
        for (const Level::IntArray& column : candidate.extraProps)
            for (int32_t value : column.ints)
                if (value == int32_t(property)) return true;
        return false;
    };
    for (int32_t i = 0; i < levels.LevelsCount(); ++i) {
        const Level& candidate = levels.GetLevel(i);
        if (holds(candidate)) return &candidate == &board || candidate == board;
    }
    return false;
}

bool LevelController::IsOnBoard(GridCoord index) const {
    return level && index.x >= 0 && index.z >= 0 && index.x < level->size.x && index.z < level->size.z;
}

bool LevelController::IsRailsCell(GridCoord index) const {
    return IsOnBoard(index) && (*playgroud)[index]->Type() == CellType::Rails;
}

}  // namespace Kelvane::Dunmoor
