// A skin's light reaches the cameras that see it: the game camera takes the live skin's, the store's
// preview camera the light of the skin it films, and a camera that sees no skin keeps the daylight.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "scene/environment_skins.h"
#include "scene/headless_game.h"
#include "scene/skin_lighting.h"
#include "scene/skin_previews.h"
#include "scene/store_preview_rig.h"
#include "store/product_data.h"
#include "store/store_controller.h"
#include "store/store_database.h"
#include "tests/scene/skin_light_printer.h"
#include "ui/store_preview_3d.h"

namespace Kelvane::Dunmoor {
namespace {

SkinLight Tinted(uint32_t sky) {
    SkinLight light = Daylight();
    light.sky = Color::FromHex(sky);
    return light;
}

struct LightingScene {
    Engine engine;
    Camera* camera = nullptr;

    LightingScene() {
        SceneObject& object = engine.CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        camera->cullingMask = LayerBit(0) | LayerBit(3);
    }
    SceneObject& Light(std::string name, int32_t layer, const SkinLight& light) {
        SceneObject& object = engine.CreateObject(std::move(name));
        object.SetLayer(layer);
        object.AddComponent<SkinLighting>().light = light;
        return object;
    }
    SkinLight Seen() { return LightFor(engine, *camera); }
};

// Newest first among the lights on the layers the camera sees; one returned to its pool or
// destroyed lights nothing from then on.
TEST(SkinLightingTest, ACameraIsLitByTheNewestLightItSeesAndByDaylightWhenItSeesNone) {
    LightingScene scene;
    EXPECT_EQ(scene.Seen(), Daylight());

    scene.Light("Unseen", 1, Tinted(0x010101));
    EXPECT_EQ(scene.Seen(), Daylight());

    SceneObject& older = scene.Light("Older", 0, Tinted(0x020202));
    EXPECT_EQ(scene.Seen(), Tinted(0x020202));
    SceneObject& newer = scene.Light("Newer", 3, Tinted(0x030303));
    EXPECT_EQ(scene.Seen(), Tinted(0x030303));

    newer.SetActive(false);
    EXPECT_EQ(scene.Seen(), Tinted(0x020202));
    newer.SetActive(true);
    EXPECT_EQ(scene.Seen(), Tinted(0x030303));

    scene.engine.Destroy(newer);
    scene.engine.Step(0.02f);
    EXPECT_EQ(scene.Seen(), Tinted(0x020202));
    older.GetComponent<SkinLighting>()->SetEnabled(false);
    EXPECT_EQ(scene.Seen(), Daylight());
    EXPECT_EQ(SkinLightings::Of(scene.engine).Count(), 1u);  // the unseen one
}

const SkinLook& Look(std::string_view name) {
    for (const SkinLook& look : SkinLooks())
        if (look.name == name) return look;
    throw std::runtime_error("no skin " + std::string(name));
}

bool Select(Engine& engine, std::string_view skin) {
    Store::StoreController& store = Store::StoreController::Of(engine);
    for (Store::ProductData& product : store.Database()->products)
        if (product.productTemplate && product.productTemplate->name == skin)
            return store.BuyProduct(product, true, true);
    return false;
}

// The whole game: the live skin lights the board's camera, the preview rig's camera is lit by the
// skin it films, whichever is live, and a skin change relights the board the next frame.
TEST(SkinLightingTest, TheBoardIsLitByTheLiveSkinAndThePreviewByTheSkinItShows) {
    ASSERT_NE(Look(kNightSkin).light, Look(kMeadowSkin).light);
    HeadlessGame game;
    game.Step();
    Engine& engine = game.GetEngine();
    const Camera& board = *game.Scene().Objects().cameraComponent;
    EXPECT_EQ(LightFor(engine, board), Look(kMeadowSkin).light);

    ASSERT_TRUE(Select(engine, kNightSkin));
    game.Step();
    ASSERT_NE(LevelController::EnvironmentSkin(engine), nullptr);
    ASSERT_EQ(LevelController::EnvironmentSkin(engine)->GetSceneObject().Name(), kNightSkin);
    EXPECT_EQ(LightFor(engine, board), Look(kNightSkin).light);

    const ObjectTemplate* rigTemplate = engine.FindTemplate(kStorePreviewRigTemplate);
    ASSERT_NE(rigTemplate, nullptr);
    Store::StorePreview3D* preview = engine.Instantiate(*rigTemplate).GetComponent<Store::StorePreview3D>();
    ASSERT_NE(preview, nullptr);
    preview->Init();
    const Camera& filming = *preview->previewCamera;
    EXPECT_EQ(LightFor(engine, filming), Daylight());  // nothing to film yet

    for (std::string_view shown : {kMeadowSkin, kNightSkin, kDesertSkin}) {
        SCOPED_TRACE(shown);
        Store::ProductData product;
        product.productTemplate = engine.FindTemplate(shown);
        product.previewTemplate = engine.FindTemplate(SkinPreviewName(shown));
        ASSERT_NE(product.previewTemplate, nullptr);
        preview->SpawnProduct(product);
        game.Step();
        EXPECT_EQ(LightFor(engine, filming), Look(shown).light);
        EXPECT_EQ(LightFor(engine, board), Look(kNightSkin).light);
    }

    ASSERT_TRUE(Select(engine, kMeadowSkin));
    game.Step();
    EXPECT_EQ(LightFor(engine, board), Look(kMeadowSkin).light);
    EXPECT_EQ(LightFor(engine, filming), Look(kDesertSkin).light);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
