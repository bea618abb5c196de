// The game scene as it is assembled: services, pools and templates, skins, camera, cart and the
// controllers wired to them, and what its first frame builds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "actors/camera_controller.h"
#include "actors/colors_controller.h"
#include "actors/environment_behaviour.h"
#include "actors/environment_skin_behavior.h"
#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/path_highlight.h"
#include "actors/player_controller.h"
#include "actors/tunnel_ends.h"
#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/levels_in_use.h"
#include "board/pools_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/page_controller.h"
#include "scene/board_materials.h"
#include "scene/board_templates.h"
#include "scene/environment_skins.h"
#include "scene/game_scene.h"
#include "scene/scene_actors.h"
#include "scene/shipped_levels.h"
#include "scene/skin_previews.h"
#include "scene/store_catalogue.h"
#include "scene/store_preview_rig.h"
#include "store/store_controller.h"
#include "store/store_database.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

// Assembles whole game scenes on a live engine and checks what is in them, how the parts point at
// each other, and how the first frames change them. The fixture's tests each get a fresh engine
// with a scene already built on it, so whatever a test spawns, moves or switches off ends with
// that test. The remaining tests make their own engine because they need a bare one, a service
// added beforehand, a chosen seed or a chosen order of destruction. Game time passes through Step,
// a sixtieth of a second per call, and the first step matters: before it the cart is hidden, after
// it the cart is riding.
constexpr float kFrame = 1.0f / 60.0f;

class GameSceneTest : public ::testing::Test {
protected:
    // Must stay declared above the scene: members are built in order and destroyed in reverse, so
    // the engine exists when the scene's constructor takes it and is still there when the scene
    // handle goes.
    Engine engine;
    GameScene scene{engine, ShippedLevels()};
};

TEST_F(GameSceneTest, EveryBoardPoolExistsWithItsTemplate) {
    for (std::string_view name : {kCellPool, kGoldItemPool, kMineObjectPool, kRailsPool}) {
        SCOPED_TRACE(std::string(name));
        const ObjectPool* pool = PoolRegistry::Of(engine).GetPool(name);
        // An ASSERT leaves the test at once, which keeps a missing pool from being dereferenced
        // below; the next one does the same for Entries()[0].
        ASSERT_NE(pool, nullptr);
        ASSERT_EQ(pool->Entries().size(), 1u);
        EXPECT_EQ(pool->Entries()[0].objectTemplate.name, name);
        EXPECT_NE(engine.FindTemplate(name), nullptr);
    }
    // Compares addresses, not contents: the handler must hold the registry's own pool, or objects
    // would be drawn from a second one.
    EXPECT_EQ(PoolsHandler::Of(engine).cellsPool, PoolRegistry::Of(engine).GetPool(kCellPool));
    EXPECT_EQ(PoolsHandler::Of(engine).minesPool, PoolRegistry::Of(engine).GetPool(kMineObjectPool));
}

TEST_F(GameSceneTest, ThePathMarkerTemplateIsRegisteredNotPlaced) {
    const ObjectTemplate* marker = engine.FindTemplate(kPathHighlightTemplate);
    ASSERT_NE(marker, nullptr);
    // Looked up before Instantiate, since a made object can carry its template's name and would
    // then be found here.
    EXPECT_EQ(engine.Find(kPathHighlightTemplate), nullptr);
    SceneObject& made = engine.Instantiate(*marker);
    EXPECT_EQ(made.Tag(), "PathHighlight");
    ASSERT_NE(made.GetComponent<Collider>(), nullptr);
    const PathHighlight* highlight = made.GetComponent<PathHighlight>();
    ASSERT_NE(highlight, nullptr);
    ASSERT_EQ(highlight->renderers.size(), 1u);
    // The list must name the copy's own renderer. A pointer left over from the template would make
    // highlighting act on something other than the placed marker.
    EXPECT_EQ(highlight->renderers[0], made.GetComponent<Renderer>());
    EXPECT_FALSE(highlight->HighlightState());
}

// The shipped store asset, resolved against the scene's templates: one Environment tab previewed
// in 3D through the store's rig, then one product per skin in the skins' order, each previewed by
// its skin's diorama - the first free, the others for coins or for rewarded videos - and a placeholder.
TEST_F(GameSceneTest, EachSkinIsAStoreProductInTheShippedAsset) {
    const Store::StoreDatabase& store = scene.StoreCatalogue();
    ASSERT_EQ(store.tabs.size(), 1u);
    EXPECT_EQ(store.tabs[0].type, Store::TabType::Environment);
    EXPECT_EQ(store.tabs[0].previewType, Store::PreviewType::Preview_3D);
    EXPECT_EQ(store.tabs[0].previewTemplate, engine.FindTemplate(kStorePreviewRigTemplate));
    EXPECT_NE(store.tabs[0].backgroundColor, store.tabs[0].productBackgroundColor);
    EXPECT_GT(store.coinsForAdsAmount, 0);

    const std::vector<SkinLook>& skins = SkinLooks();
    // One product per skin plus the placeholder at the end. Checking the count first also keeps
    // products[i] in range in the loop, where the same index walks both lists.
    ASSERT_EQ(store.products.size(), skins.size() + 1);
    for (size_t i = 0; i < skins.size(); ++i) {
        const Store::ProductData& product = store.products[i];
        SCOPED_TRACE(product.uniqueId);
        EXPECT_FALSE(product.isDummy);
        EXPECT_EQ(product.tabId, 0);
        ASSERT_NE(product.productTemplate, nullptr);
        EXPECT_EQ(product.productTemplate, engine.FindTemplate(skins[i].name));
        EXPECT_EQ(product.PreviewTemplate(), engine.FindTemplate(SkinPreviewName(skins[i].name)));
        EXPECT_FALSE(product.openedSprite.empty());
        EXPECT_FALSE(product.lockedSprite.empty());
    }
    const Store::ProductData& placeholder = store.products.back();
    EXPECT_TRUE(placeholder.isDummy);
    EXPECT_EQ(placeholder.name, "Coming soon");

    using PurchaseType = Store::ProductData::PurchaseType;
    // Finds a price by the skin's template name rather than by position, passing over products
    // without a template. An unknown skin gives a cost of -1, which matches none of the prices
    // expected below, so a missing product fails instead of going unnoticed.
    const auto sale = [&](std::string_view skin) {
        for (const Store::ProductData& product : store.products)
            if (product.productTemplate && product.productTemplate->name == skin)
                return std::pair(product.purchaseType, product.cost);
        return std::pair(PurchaseType::InGameCurrency, -1);
    };
    EXPECT_EQ(store.products[0].productTemplate->name, kMeadowSkin);  // what a new player starts with
    EXPECT_EQ(sale(kMeadowSkin), std::pair(PurchaseType::InGameCurrency, 0));
    EXPECT_EQ(sale(kDesertSkin), std::pair(PurchaseType::InGameCurrency, 150));
    EXPECT_EQ(sale(kSnowSkin), std::pair(PurchaseType::RewardedVideo, 3));
    EXPECT_EQ(sale(kAutumnSkin), std::pair(PurchaseType::InGameCurrency, 300));
    EXPECT_EQ(sale(kNightSkin), std::pair(PurchaseType::InGameCurrency, 600));
}

// The program carries the asset as the file is now, byte for byte.
TEST(StoreCatalogue, TheEmbeddedAssetIsTheContentFile) {
    // Binary mode stops the platform from translating line endings, which would break a byte for
    // byte comparison.
    std::ifstream file(std::string(DUNMOOR_SOURCE_DIR) + "/content/store.json", std::ios::binary);
    ASSERT_TRUE(file) << "content/store.json not found";
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named text instead of reading the file.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ShippedStoreAssetText(), text);
}

TEST(EnvironmentSkins, EachMakesItsOwnSceneryPoolOfPiecesThatAppearLate) {
    Engine engine;
    const std::vector<const ObjectTemplate*> skins = RegisterEnvironmentSkins(engine);
    ASSERT_GE(skins.size(), 2u);
    for (const ObjectTemplate* skinTemplate : skins) {
        SCOPED_TRACE(skinTemplate->name);
        // No scene is built here; a skin only needs its registered template and an engine to live
        // in.
        SceneObject& made = engine.Instantiate(*skinTemplate);
        EXPECT_EQ(made.Name(), skinTemplate->name);  // how the board knows the live skin again
        EnvironmentSkinBehavior* skin = made.GetComponent<EnvironmentSkinBehavior>();
        ASSERT_NE(skin, nullptr);
        EXPECT_NE(skin->GroundColor(), skin->PathColor());
        EXPECT_NE(skin->PathColor(), skin->StaticColor());
        ASSERT_GE(skin->environmentPieces.size(), 3u);
        // Creates the pool that the checks below read and that GetEnvironmentObject draws from, so
        // it has to run first.
        skin->Initialise();
        ASSERT_NE(skin->environmentPool, nullptr);
        EXPECT_EQ(skin->environmentPool->Name(), EnvironmentSkinBehavior::kPoolName);
        EXPECT_EQ(skin->environmentPool->Entries().size(), skin->environmentPieces.size());

        // A scenery piece waits, shrunk to nothing, for its delayed "Appear", and then grows.
        SceneObject* piece = skin->GetEnvironmentObject();
        ASSERT_NE(piece, nullptr);
        ASSERT_NE(piece->GetComponent<EnvironmentBehaviour>(), nullptr);
        ASSERT_NE(piece->GetComponent<Renderer>(), nullptr);
        const Animator* animator = piece->GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_NE(animator->Controller()->ClipFor(Animator::StringToHash("Hide")), nullptr);
        // Read before any step, while the piece is still waiting.
        EXPECT_EQ(piece->GetTransform().LocalScale(), Vec3(0.0f));
        // 90 frames of 1/60 s are 1.5 seconds, which has to cover both the delay and the growth to
        // full scale.
        for (int i = 0; i < 90; ++i) engine.Step(kFrame);
        EXPECT_EQ(piece->GetTransform().LocalScale(), Vec3(1.0f));
        // Every skin names its pool kPoolName, so this one is destroyed and given a frame to go
        // before the next turn makes a pool under the same name.
        engine.Destroy(made);
        engine.Step(kFrame);
    }
}

TEST_F(GameSceneTest, ControllersAreWiredToTheScenesObjectsAndMaterials) {
    const GameSceneObjects& objects = scene.Objects();
    const BoardMaterials& materials = scene.Materials();
    ASSERT_NE(GameController::Find(engine), nullptr);
    EXPECT_EQ(GameController::Find(engine), objects.gameController);
    EXPECT_EQ(GameController::Of(engine).uiController, objects.pages.pageController);
    EXPECT_EQ(GameController::Of(engine).levelsDatabase, &scene.Levels());
    EXPECT_EQ(GameController::Of(engine).currenciesController, objects.currencyStore);

    ASSERT_EQ(LevelController::Find(engine), objects.levelController);
    const LevelController& board = LevelController::Of(engine);
    EXPECT_EQ(board.rewardPerLevel, 10);
    // Top, bottom, right, left: the order has to match groundStrips, which is compared index by
    // index.
    Transform* strips[] = {board.topGroundTransform, board.bottomGroundTransform, board.rightGroundTransform,
                           board.leftGroundTransform};
    for (size_t i = 0; i < 4; ++i) {
        ASSERT_EQ(strips[i], objects.groundStrips[i]);
        const Renderer* renderer = strips[i]->Object().GetComponent<Renderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->sharedMaterial, materials.groundStrip);
    }

    // The fades drive the very materials the cells and strips draw with.
    ASSERT_EQ(ColorsController::Find(engine), objects.colorsController);
    // Takes a real cell from the pool, so the fades are compared with the materials a cell on the
    // board actually holds.
    CellBehaviour& cell = PoolsHandler::Of(engine).GetCell();
    EXPECT_EQ(ColorsController::Of(engine).groundMaterial, materials.groundStrip);
    EXPECT_EQ(ColorsController::Of(engine).pathCellMaterial, cell.pathMaterial);
    EXPECT_EQ(ColorsController::Of(engine).staticCellMaterial, cell.groundMaterial);
    EXPECT_EQ(ColorsController::Of(engine).invisibleCellMaterial, cell.invisibleMaterial);
    // The cell was taken only to read its materials, so it is switched off again.
    cell.GetSceneObject().SetActive(false);

    ASSERT_EQ(CameraController::Find(engine), objects.cameraController);
    EXPECT_EQ(CameraController::Of(engine).cameraRef, objects.cameraComponent);
    ASSERT_EQ(PlayerController::Find(engine), objects.playerController);
    EXPECT_EQ(PlayerController::Of(engine).movementSpeed, kCartSpeed);
    ASSERT_EQ(Store::StoreController::Find(engine), objects.storeController);
    EXPECT_EQ(Store::StoreController::Of(engine).Database(), &scene.StoreCatalogue());
    EXPECT_EQ(objects.storeController->storeUI, objects.pages.store);
    EXPECT_TRUE(AdsManager::Of(engine).IsInitialized());
}

TEST_F(GameSceneTest, TheCartWaitsOutOfSightUntilTheFirstLevelSendsItUpTheTrack) {
    SceneObject& cart = *scene.Objects().cart;
    EXPECT_EQ(cart.Tag(), "Player");
    ASSERT_NE(cart.GetComponent<Collider>(), nullptr);
    const Animator* animator = cart.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    for (const char* trigger : {"EnterMine", "ExitMine"})
        EXPECT_NE(animator->Controller()->ClipFor(Animator::StringToHash(trigger)), nullptr) << trigger;
    EXPECT_FALSE(cart.ActiveSelf());

    // A single frame is enough: it starts the first level, which switches the cart on and sets it
    // riding.
    engine.Step(kFrame);
    EXPECT_TRUE(cart.ActiveSelf());
    EXPECT_TRUE(PlayerController::Of(engine).IsRiding());
    ASSERT_NE(LevelController::Find(engine), nullptr);
    ASSERT_FALSE(LevelController::Of(engine).playerStartPath.empty());
    // It set off from the far end of the lead-in track, below the board.
    EXPECT_LT(cart.GetTransform().Position().z, 0.0f);
}

// The cart's contact sphere, its "Player" tag and the volumes of the bars and markers, together:
// riding down a column touches what stands in it and nothing in the next one.
TEST_F(GameSceneTest, TheCartPicksUpTheGoldItRidesOverAndSwitchesOffTheMarkersItPasses) {
    engine.Step(kFrame);
    // Lets the opening ride finish, so that the Move below starts from a cart at rest. The limit
    // is 60 * 30 = 1800 frames, or 30 seconds; a ride that never ends then fails the next check
    // instead of hanging the test.
    for (int i = 0; i < 60 * 30 && PlayerController::Of(engine).IsRiding(); ++i) engine.Step(kFrame);
    ASSERT_FALSE(PlayerController::Of(engine).IsRiding());

    // Draws a gold bar from the pool and places it. Column 20 is far to the right of the first
    // level's board, so the ride meets only what this test puts there.
    const auto bar = [this](Vec3 at) -> SceneObject& {
        SceneObject& object = PoolsHandler::Of(engine).GetGoldItem().GetSceneObject();
        object.GetTransform().SetPosition(at);
        return object;
    };
    SceneObject& onTheWay = bar({20, 0, 1});
    // One cell to the right of the cart's line, so a contact volume that is too wide would pick
    // this bar up as well.
    SceneObject& besideIt = bar({21, 0, 1});
    SceneObject& marker = engine.Instantiate(*engine.FindTemplate(kPathHighlightTemplate));
    marker.GetTransform().SetPosition({20, 0, 2});

    // Runs along x = 20 from z = -1 to z = 4, passing the bar at z = 1 and then the marker at z =
    // 2.
    PlayerController::Of(engine).Move({{20, 0, -1}, {20, 0, 4}});
    for (int i = 0; i < 60 * 30 && PlayerController::Of(engine).IsRiding(); ++i) engine.Step(kFrame);
    // A few frames more, so that contacts made near the end of the ride have been handled before
    // the results are read.
    for (int i = 0; i < 5; ++i) engine.Step(kFrame);
    // A collected bar becomes a child of the cart, so the parent tells whether it was picked up;
    // the bar in the next column still has none.
    EXPECT_EQ(onTheWay.Parent(), scene.Objects().cart);
    EXPECT_EQ(besideIt.Parent(), nullptr);
    EXPECT_FALSE(marker.ActiveSelf());
}

TEST_F(GameSceneTest, TheFirstFrameBuildsTheFirstLevelInTheFreeSkin) {
    engine.Step(kFrame);
    EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin(engine);
    ASSERT_NE(skin, nullptr);
    // The live skin is matched to its product by name, which works because an instantiated skin
    // keeps its template's name.
    EXPECT_EQ(skin->GetSceneObject().Name(), scene.StoreCatalogue().products[0].productTemplate->name);
    EXPECT_TRUE(scene.StoreCatalogue().products[0].IsUnlocked());
    EXPECT_TRUE(PoolRegistry::Of(engine).HasPool(EnvironmentSkinBehavior::kPoolName));
    ASSERT_NE(LevelController::Of(engine).playgroud, nullptr);
    EXPECT_EQ(LevelController::Of(engine).playgroud->LengthX(), scene.Levels().levels[0].size.x);
}

// Frames every board from 3 x 3 to 6 x 8 with the scene's camera as the board controller does
// and checks, by projecting the board's corners, that the whole board is on a portrait screen,
// the right way up, and not lost in the middle of it.
TEST_F(GameSceneTest, TheCameraFramesEveryBoardSizeWithinAPortraitScreen) {
    const Camera& camera = *scene.Objects().cameraComponent;
    const Vec2 screen = scene.Options().screenSize;
    // The corner checks below use this size as their limits, so they mean something only if the
    // camera projects to the same screen.
    ASSERT_EQ(camera.PixelSize(), screen);
    for (int32_t w = 3; w <= 6; ++w) {
        for (int32_t h = 3; h <= 8; ++h) {
            SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
            // Cells are centred on whole numbers, so the middle of w columns is w / 2 - 0.5: 1 for
            // three columns (0, 1, 2) and 2.5 for six.
            CameraController::Of(engine).Init({w * 0.5f - 0.5f, 0.0f, h * 0.5f - 0.5f}, {w, h}, false);
            // The outer edges lie half a cell beyond the outermost centres: a board 3 wide runs
            // from -0.5 to 2.5.
            const float left = -0.5f, right = float(w) - 0.5f, near = -0.5f, far = float(h) - 0.5f;
            const Vec3 nearLeft = camera.WorldToScreenPoint({left, 0, near});
            const Vec3 nearRight = camera.WorldToScreenPoint({right, 0, near});
            const Vec3 farLeft = camera.WorldToScreenPoint({left, 0, far});
            const Vec3 farRight = camera.WorldToScreenPoint({right, 0, far});
            for (const Vec3& corner : {nearLeft, nearRight, farLeft, farRight}) {
                // Checked along with x and y because a point behind the camera can still project
                // to coordinates that look on screen.
                EXPECT_GT(corner.z, 0.0f);  // in front of the camera
                EXPECT_GE(corner.x, 0.0f);
                EXPECT_LE(corner.x, screen.x);
                EXPECT_GE(corner.y, 0.0f);
                EXPECT_LE(corner.y, screen.y);
            }
            // The finish row is up the screen, columns run left to right.
            EXPECT_GT(farLeft.y, nearLeft.y + 1.0f);
            EXPECT_GT(nearRight.x, nearLeft.x + 1.0f);
            // Not lost in the middle: the longer side plus a cell and a half of margin fills the
            // width at the board's centre, seen at the camera's pitch, and the nearest row is
            // closer still, so wider.
            const float framed = float(std::max(w, h)) + CameraController::kMarginCells;
            // For a 3 x 8 board the longer side is 8 and framed is 9.5, so the near edge must fill
            // at least 3 / 9.5, about 0.32, of the screen's width times the sine of the pitch.
            const float centreRowShare = float(w) * std::sin(glm::radians(kCameraPitchDegrees)) / framed;
            EXPECT_GE(nearRight.x - nearLeft.x, centreRowShare * screen.x);
            // The near edge's midpoint must fall within one pixel of the screen's middle, so the
            // board is centred from left to right.
            EXPECT_NEAR((nearLeft.x + nearRight.x) * 0.5f, screen.x * 0.5f, 1.0f);
        }
    }
}

TEST(GameSceneServices, AFrontEndsSaveStoreIsKeptAndTheSceneAddsTheRest) {
    Engine engine;
    // Has to be added before the scene is built: the point is that the constructor finds a store
    // already present and keeps it.
    SaveStore& frontEnds = engine.AddService<SaveStore>(engine);
    GameScene scene(engine, ShippedLevels());
    EXPECT_EQ(&SaveStore::Of(engine), &frontEnds);
    EXPECT_NE(engine.FindService<AdsManager>(), nullptr);
    EXPECT_NE(engine.FindService<PoolRegistry>(), nullptr);
    // One engine takes one scene: building a second on it throws.
    EXPECT_THROW(GameScene(engine, ShippedLevels()), std::logic_error);
}

TEST(GameSceneServices, ASeedGivesTheSameSurroundingsEveryRun) {
    // Each call builds and discards its own engine and scene, so nothing but the seed can carry
    // over. The path is returned as a copy, because the controller holding it is destroyed on
    // return.
    const auto leadIn = [](uint64_t seed) {
        Engine engine;
        GameScene scene(engine, ShippedLevels(), {.randomSeed = seed});
        engine.Step(kFrame);
        return LevelController::Of(engine).playerStartPath;
    };
    const std::vector<Vec3> first = leadIn(7);
    EXPECT_EQ(leadIn(7), first);
    bool differs = false;
    // Two seeds may give the same path by chance, so up to eight others, 8 to 15, are tried,
    // stopping at the first that differs.
    for (uint64_t seed = 8; seed < 16 && !differs; ++seed) differs = leadIn(seed) != first;
    EXPECT_TRUE(differs);
}

TEST(GameSceneLifetime, NothingOfASceneOutlivesItsEngine) {
    {
        // Held in optionals so that the test can end the scene handle by itself while its engine
        // keeps running.
        std::optional<Engine> engine(std::in_place);
        std::optional<GameScene> scene(std::in_place, *engine, ShippedLevels());
        for (int i = 0; i < 3; ++i) engine->Step(kFrame);
        ASSERT_NE(LevelController::EnvironmentSkin(*engine), nullptr);
        scene.reset();  // the handle may go first: what the scene refers to lives in the engine
        // A frame without the handle: the controllers must still be able to run on what the engine
        // owns.
        engine->Step(kFrame);
    }
    // What a scene holds is its engine's: another engine finds none of it.
    Engine fresh;
    // The first engine is gone by now, so anything found here would have to come from state shared
    // between engines, such as a static.
    EXPECT_EQ(GameController::Find(fresh), nullptr);
    EXPECT_EQ(LevelController::Find(fresh), nullptr);
    EXPECT_EQ(LevelController::EnvironmentSkin(fresh), nullptr);
    EXPECT_EQ(ColorsController::Find(fresh), nullptr);
    EXPECT_EQ(CameraController::Find(fresh), nullptr);
    EXPECT_EQ(PlayerController::Find(fresh), nullptr);
    EXPECT_EQ(Store::StoreController::Find(fresh), nullptr);
    EXPECT_EQ(CurrencyStore::Find(fresh), nullptr);
    EXPECT_EQ(PageController::Find(fresh), nullptr);
    // Of returns an object even on an engine without a scene, so these checks look at the pointer
    // inside it, where the Find calls above give null themselves.
    EXPECT_EQ(LevelsInUse::Of(fresh).instance, nullptr);
    EXPECT_EQ(PoolsHandler::Of(fresh).cellsPool, nullptr);
    EXPECT_EQ(TunnelEnds::Of(fresh).mineOneRef, nullptr);
    EXPECT_EQ(CellBehaviour::EmptyCell(fresh), nullptr);
    // And the next scene starts clean.
    Engine engine;
    GameScene scene(engine, ShippedLevels());
    engine.Step(kFrame);
    EXPECT_NE(LevelController::EnvironmentSkin(engine), nullptr);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
