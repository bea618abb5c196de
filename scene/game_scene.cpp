/*
 * Sets up a playable scene in an engine: first the services, then the content, then the scene's
 * objects with their controllers, and last the ads. The order matters, because each step uses the
 * one before: the builders borrow materials and levels from the content service, and the
 * controllers find services and pages when they wake. Objects are created inside a build scope, so
 * none of them wakes before all are wired. The scene keeps pointers to what it made, while the
 * engine holds the services and objects.
 */
#include "scene/game_scene.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "actors/camera_controller.h"
#include "actors/colors_controller.h"
#include "actors/player_controller.h"
#include "board/game_controller.h"
#include "board/hint_controller.h"
#include "board/level_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/tween/tween.h"
#include "platform/framework/ui/canvas.h"
#include "scene/coin_cloud.h"
#include "scene/environment_skins.h"
#include "scene/game_ads.h"
#include "scene/game_state.h"
#include "scene/key_shortcuts.h"
#include "scene/scene_actors.h"
#include "scene/scene_content.h"
#include "scene/skin_previews.h"
#include "scene/store_catalogue.h"
#include "scene/store_preview_rig.h"
#include "scene/test_ad_screen.h"
#include "store/store_controller.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {

namespace {

// An engine takes one scene only. The check comes before the levels are moved into the service,
// and a second scene gets std::logic_error.
SceneContent& AddContent(Engine& engine, LevelsDatabase levels) {
    if (engine.FindService<SceneContent>()) throw std::logic_error("this engine already holds a game scene");
    return engine.AddService<SceneContent>(engine, std::move(levels));
}

// The screen size the camera measures its view with when it wakes, before the first frame
// feeds one.
void SetScreenSize(Engine& engine, Vec2 screenSize) {
    // Only the screen size is filled in. Feeding the frame and beginning it does for the input
    // what the first real frame would do later.
    PointerFrame frame;
    frame.screenSize = screenSize;
    engine.Input().Feed(frame);
    engine.Input().BeginFrame();
}

}  // namespace

// The content has to be in place before Build, which reads the materials and levels from it. The
// random seed and the screen size are set before Build too, so whatever uses them while the scene
// is made gets the chosen values.
GameScene::GameScene(Engine& engine, LevelsDatabase levels, GameSceneOptions options)
    : engine_(engine), options_(std::move(options)) {
    AddServices();
    content_ = &AddContent(engine_, std::move(levels));
    // A seed of 0 means none was chosen, and the engine's generator is left as it is.
    if (options_.randomSeed != 0) engine_.GetRandom().Seed(options_.randomSeed);
    SetScreenSize(engine_, options_.screenSize);
    Build();

    AdsManager& ads = AdsManager::Of(engine_);
    ads.SetFloatingMessage(objects_.pages.floatingMessage);
    // The index counts from 0 and the ads count levels from 1, so the first level is reported as
    // 1. The function holds the engine and not this scene, so it does not depend on the scene
    // object staying alive.
    ads.SetLevelSource([&engine = engine_] { return GameController::CurrentLevelIndex(engine) + 1; });
    // Comes last, so the message and the level source are set before the manager starts. A manager
    // installed beforehand may already be initialised and is not started twice.
    if (!ads.IsInitialized()) ads.Init();
}

// Saves and audio are added only when the engine lacks them, so a caller can install its own
// before making the scene. Ads differ: when the options ask for them, the engine must not have an
// ads manager yet, or Install throws.
void GameScene::AddServices() {
    if (!engine_.FindService<SaveStore>()) engine_.AddService<SaveStore>(engine_, options_.saves);
    if (!engine_.FindService<AudioService>()) AudioService::InstallSilent(engine_);
    // Without an ad network the manager's own handler answers "no ad".
    if (options_.ads) GameAds::Install(engine_, *options_.ads);
    else if (!engine_.FindService<AdsManager>()) engine_.AddService<AdsManager>(engine_);
    TweenService::Of(engine_);
    PoolRegistry::Of(engine_);
}

// Registers the skins, previews and path marker first, then creates every object inside one build
// scope. The materials are borrowed from the content service and shared by the board, the cart and
// the controllers.
void GameScene::Build() {
    const BoardMaterials& materials = content_->board.Materials();
    content_->skins = RegisterEnvironmentSkins(engine_);
    RegisterSkinPreviews(engine_, materials);
    RegisterStorePreviewRig(engine_);
    content_->store = MakeStoreCatalogue(engine_);
    content_->pathMarker = &RegisterPathMarker(engine_, materials);

    // Everything below wakes together when the scope closes, in creation order, once every
    // field is wired: the controllers find their pages, pools and services in place.
    Engine::BuildScope build(engine_);
    // The count comes from the content service, as the constructor's own `levels` has been moved
    // from by now.
    objects_.pages = BuildGamePages(
        engine_, {.developerMode = options_.developerMode, .levelsCount = int32_t(content_->levels.levels.size())});
    objects_.pages.canvas->GetSceneObject().AddComponent<ShownMessages>().message = objects_.pages.floatingMessage;
    objects_.pages.canvas->GetSceneObject().AddComponent<KeyShortcuts>();
    BuildCoinCloud(engine_, content_->coinCloud, objects_.pages);
    // The last of the canvas, over every page and the loading screen: it takes presses first.
    if (GameAds* ads = GameAds::Find(engine_)) {
        objects_.testAdScreen = &BuildTestAdScreen(engine_, *objects_.pages.canvas);
        // The router is set before the SDK is given the screen to draw on.
        objects_.testAdScreen->router = objects_.pages.router;
        ads->AttachScreen(*objects_.testAdScreen);
    }
    objects_.currencyStore = &engine_.CreateObject("CurrencyStore").AddComponent<CurrencyStore>();
    const std::array<Transform*, 4> strips = BuildGroundStrips(engine_, materials);
    // Copies four pointers, so `groundStrips` needs room for four.
    std::copy(strips.begin(), strips.end(), objects_.groundStrips);
    objects_.camera = &BuildGameCamera(engine_);
    objects_.cameraComponent = objects_.camera->GetComponent<Camera>();
    objects_.cart = &BuildCart(engine_, materials);

    GameController& game = engine_.CreateObject("GameController").AddComponent<GameController>();
    game.uiController = objects_.pages.pageController;
    game.levelsDatabase = &content_->levels;
    game.currenciesController = objects_.currencyStore;
    objects_.gameController = &game;

    LevelController& board = engine_.CreateObject("LevelController").AddComponent<LevelController>();
    board.rewardPerLevel = 10;
    // The strips are matched by index alone: top, bottom, right, left. Changing the order in
    // BuildGroundStrips would swap the edges without any error.
    board.topGroundTransform = strips[0];
    board.bottomGroundTransform = strips[1];
    board.rightGroundTransform = strips[2];
    board.leftGroundTransform = strips[3];
    board.groundMaterial = materials.groundStrip;
    objects_.levelController = &board;

    // After the board controller: each frame it sees the board as this frame's swipe left it.
    HintController& hints = engine_.CreateObject("HintController").AddComponent<HintController>();
    const GuidePieces guide = BuildGuidePieces(engine_, materials);
    hints.arrow = guide.arrow;
    hints.startFlag = guide.startFlag;
    hints.finishFlag = guide.finishFlag;

    ColorsController& colors = engine_.CreateObject("ColorsController").AddComponent<ColorsController>();
    // The same material that the board controller was given, so both work on one object. Note the
    // names: the strips around the board use `groundStrip`, while the static cells use `ground`.
    colors.groundMaterial = materials.groundStrip;
    colors.pathCellMaterial = materials.path;
    colors.staticCellMaterial = materials.ground;
    colors.invisibleCellMaterial = materials.invisible;
    objects_.colorsController = &colors;

    objects_.cameraController = &objects_.camera->AddComponent<CameraController>();

    PlayerController& player = objects_.cart->AddComponent<PlayerController>();
    player.movementSpeed = kCartSpeed;
    objects_.playerController = &player;

    Store::StoreController& store = engine_.CreateObject("StoreController").AddComponent<Store::StoreController>();
    // Points into the content service, as the level database does, so the service must stay in
    // place while the controllers run.
    store.database = &content_->store;
    store.storeUI = objects_.pages.store;
    objects_.storeController = &store;
    // Closed here and not at the end of the function, because the cart must wake before it is
    // switched off below.
    build.Close();

    // Awake, so registered as the scene's cart, but out of sight until the first level sends it
    // up the lead-in track.
    objects_.cart->SetActive(false);
}

// These accessors return references into the content service, not copies: changes made through the
// non-const ones are seen by the running controllers.
LevelsDatabase& GameScene::Levels() { return content_->levels; }
Store::StoreDatabase& GameScene::StoreCatalogue() { return content_->store; }
const BoardMaterials& GameScene::Materials() const { return content_->board.Materials(); }
const BoardTemplates& GameScene::Templates() const { return content_->board.Templates(); }

}  // namespace Kelvane::Dunmoor
