#include "board/level_controller.h"

#include <stdexcept>
#include <string>

#include "actors/camera_controller.h"
#include "actors/colors_controller.h"
#include "actors/environment_skin_behavior.h"
#include "actors/player_controller.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/pools_handler.h"
#include "board/swipe.h"
#include "level/level.h"
#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/page_controller.h"
#include "store/product_data.h"
#include "store/store_controller.h"
#include "store/tab_type.h"
#include "ui/ui_game.h"

namespace Kelvane::Dunmoor {

namespace {

using ProductHandler = Store::StoreController::ProductDelegate;

}  // namespace

// On the live skin's object: the controller forgets the skin the moment its object goes, however
// it goes (a skin change, or the scene's end while another engine lives on).
class LiveSkinLink : public Component {
public:
    EnvironmentSkinBehavior* skin = nullptr;

protected:
    void Awake() override { SkipUpdates(); }
    void OnDestroy() override {
        if (LevelController::environmentSkin == skin) LevelController::environmentSkin = nullptr;
    }
};

void LevelController::Awake() {
    instance = this;
    PoolsHandler::Init(GetEngine());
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
    if (instance != this) return;
    instance = nullptr;
    PoolsHandler::Clear();
    environmentSkin = nullptr;
    isStart = false;
}

void LevelController::SubscribeToStore() {
    if (subscribedToStore) return;
    Store::StoreController::OnProductSelected += ProductHandler::Bind<&LevelController::OnStoreProductSeleted>(this);
    subscribedToStore = true;
}

void LevelController::UnsubscribeFromStore() {
    if (!subscribedToStore) return;
    Store::StoreController::OnProductSelected -= ProductHandler::Bind<&LevelController::OnStoreProductSeleted>(this);
    subscribedToStore = false;
}

LevelController& LevelController::Instance() {
    if (!instance) throw std::logic_error("no LevelController in the scene");
    return *instance;
}

int32_t LevelController::RewardPerLevel() { return Instance().rewardPerLevel; }
bool LevelController::HasMines() { return Instance().hasMines; }
void LevelController::SetHasMines(bool value) { Instance().hasMines = value; }
int32_t LevelController::GoldBarsAmount() { return Instance().goldBarsAmount; }
void LevelController::SetGoldBarsAmount(int32_t value) { Instance().goldBarsAmount = value; }

void LevelController::Load(const Level& levelToLoad) {
    LevelController& self = Instance();
    if (!environmentSkin) {
        const Store::ProductData* selected =
            Store::StoreController::GetSelectedProductData(Store::TabType::Environment);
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
    isStart = true;
}

void LevelController::OnTap() {
    if (!isStart) return;
    isStart = false;
    Instance().CheckForLevelComplete();
}

void LevelController::OnStoreProductSeleted(Store::TabType tab, Store::ProductData& product) {
    if (tab != Store::TabType::Environment) return;
    if (environmentSkin) environmentSkin->ReturnToPoolEveryting();
    PoolsHandler::ReturnRailsToPool();
    InitNewEnvironmentSkin(product);
    // Nothing to rebuild before the first level load.
    if (!level) return;
    // Before the first touch the board is as loaded, and is built again in the new skin. Once
    // play has begun it stays as the player moved it: only what the skin dresses is laid again.
    if (isStart) LoadLevel();
    else RedressBoard();
}

void LevelController::RedressBoard() {
    SpawnEnvironment();
    // The completion sequence fades the board out itself.
    if (!environmentSkin || IsCompleting()) return;
    ColorsController::AppearingAnimation(0.2f, [this] {
        if (!IsCompleting()) HideEmptyCell();
    });
}

void LevelController::InitNewEnvironmentSkin(const Store::ProductData& data) {
    const ObjectTemplate* skinTemplate = data.ProductTemplate();
    if (environmentSkin) {
        // Selecting the live skin again keeps it: a skin copy carries its template's name.
        if (skinTemplate && skinTemplate->name == environmentSkin->GetSceneObject().Name()) return;
        GetEngine().Destroy(environmentSkin->GetSceneObject());
        environmentSkin = nullptr;
    }
    if (!skinTemplate) {
        Debug::LogError("LevelController: the product \"" + data.UniqueId() + "\" has no template");
        return;
    }
    SceneObject& skinObject = GetEngine().Instantiate(*skinTemplate);
    environmentSkin = skinObject.GetComponent<EnvironmentSkinBehavior>();
    if (!environmentSkin) {
        Debug::LogError("LevelController: the template \"" + skinTemplate->name + "\" is no environment skin");
        GetEngine().Destroy(skinObject);
        return;
    }
    skinObject.AddComponent<LiveSkinLink>().skin = environmentSkin;
    environmentSkin->Initialise();
}

void LevelController::LoadLevel() {
    playerMovePath.clear();
    // The cells count them again as they take their gold bars and mines; a rebuild of the same
    // level (a skin change) must not count them twice.
    hasMines = false;
    goldBarsAmount = 0;
    if (environmentSkin) environmentSkin->ReturnToPoolEveryting();
    PoolsHandler::ReturnToPoolEverything();
    playgroud.reset();
    playgroud = std::make_unique<PlayingField>(*level, PoolsHandler::Pieces());
    UpdatePathCellsGraphics();
    SpawnEnvironment();
    // The fades take their colours from the skin; without one the board keeps its colours.
    if (environmentSkin) {
        ColorsController::AppearingAnimation(0.2f, [this] {
            // A fade that ends after the completion sequence has drawn the hole again leaves it drawn.
            if (!IsCompleting()) HideEmptyCell();
        });
    } else {
        HideEmptyCell();
    }
    OnLevelLoaded();
}

void LevelController::HideEmptyCell() {
    if (!playgroud || !CellBehaviour::emptyCell) return;
    const GridCoord hole = CellBehaviour::EmptyCellPosition();
    if (IsOnBoard(hole)) (*playgroud)[hole]->DisableRenderer();
}

void LevelController::OnLevelLoaded() {
    const float width = float(level->size.x);
    const float height = float(level->size.z);
    CameraController::Init(Vec3(width * 0.5f - 0.5f, 0.0f, height * 0.5f - 0.5f), level->size,
                           GameController::CurrentLevelIndex() != 0);
    PlayerController::Initialize(playerStartPath);
    UIGame* gamePage = PageController::GetPage<UIGame>();
    if (!gamePage) return;
    // A level left before its first touch (a level choice) would otherwise hand its hint on.
    gamePage->HideAllTutorials();
    if (hasMines) gamePage->ShowMinesTutorialPanel();
    if (goldBarsAmount >= 1) gamePage->ShowGoldTutorialPanel();
}

bool LevelController::IsOnBoard(GridCoord index) const {
    return level && index.x >= 0 && index.z >= 0 && index.x < level->size.x && index.z < level->size.z;
}

bool LevelController::IsRailsCell(GridCoord index) const {
    return IsOnBoard(index) && (*playgroud)[index]->Type() == CellType::Rails;
}

}  // namespace Kelvane::Dunmoor
