/*
 * Steps the two fades of ColorsController by fixed frame times and compares the four cell
 * materials with colours worked out by hand. The fixture gives the controller its materials, then
 * has a store selection make a live skin, because the fades take their colours from it. From there
 * a test starts a fade, steps the engine and reads the materials back. Appearing leads the path
 * and static cells from the ground colour to their own while the invisible cell's alpha falls from
 * 1 to 0; hiding runs the other way.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "actor_fixtures.h"
#include "actors/colors_controller.h"
#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/material.h"
#include "scene/board_assembly.h"
#include "store/product_data.h"
#include "store/store_controller.h"
#include "store/tab_type.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;

const Color kGround{0.2f, 0.4f, 0.1f, 1.0f};
const Color kPath{0.9f, 0.8f, 0.6f, 1.0f};
const Color kStatic{0.5f, 0.3f, 0.2f, 1.0f};

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

void ExpectColor(const Color& actual, const Color& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

class ColorsTest : public ActorsTest {
protected:
    ColorsTest() {
        SceneObject& object = engine.CreateObject("Colors");
        colors = &object.AddComponent<ColorsController>();
        RenderRegistry& rendering = engine.Rendering();
        colors->groundMaterial = rendering.CreateMaterial("ground");
        colors->pathCellMaterial = rendering.CreateMaterial("path");
        colors->staticCellMaterial = rendering.CreateMaterial("static");
        colors->invisibleCellMaterial = rendering.CreateMaterial("invisible", {}, true);
        skin = &SelectSkin();
        Step(1, 0.05f);  // the frame time the first step of a fade adds
    }

    // The skin comes in as the board controller makes it: selected in the store.
    EnvironmentSkinBehavior& SelectSkin() {
        board = std::make_unique<BoardAssembly>(engine);  // the pools the controller looks up
        // The store whose selections the board controller listens to.
        Store::StoreController& store = engine.CreateObject("StoreController").AddComponent<Store::StoreController>();
        engine.CreateObject("LevelController").AddComponent<LevelController>();
        Step(1, 0.05f);  // the controller listens to the store from the scene's start
        const ObjectTemplate& skinTemplate =
            engine.RegisterTemplate({"Skin", [](SceneObject& root) {
                                         auto& s = root.AddComponent<EnvironmentSkinBehavior>();
                                         s.groundColor = kGround;
                                         s.pathColor = kPath;
                                         s.staticColor = kStatic;
                                     }});
        product.uniqueId = "skin";
        product.productTemplate = &skinTemplate;
        // Raised directly and not through SelectProduct, which refuses a locked product and
        // persists the choice; this store has no database.
        store.OnProductSelected.Invoke(Store::TabType::Environment, product);
        EnvironmentSkinBehavior* live = LevelController::EnvironmentSkin(engine);
        // A fatal gtest assertion can't be used in a function that returns a value, so a missing
        // skin stops the fixture with an exception before the dereference below.
        if (!live) throw std::logic_error("the store's selection made no skin");
        return *live;
    }

    Color Ground() const { return colors->groundMaterial->color; }
    Color Path() const { return colors->pathCellMaterial->color; }
    Color Static() const { return colors->staticCellMaterial->color; }
    Color Invisible() const { return colors->invisibleCellMaterial->color; }

    ColorsController* colors = nullptr;
    std::unique_ptr<BoardAssembly> board;
    Store::ProductData product;
    EnvironmentSkinBehavior* skin = nullptr;
};

TEST_F(ColorsTest, TheCellsGrowOutOfTheGroundColour) {
    int completions = 0;
    colors->AppearingAnimation(0.2f, [&] { ++completions; });
    // The first step runs at once, at the start of the fade.
    ExpectColor(Ground(), kGround);
    ExpectColor(Path(), kGround);
    ExpectColor(Static(), kGround);
    ExpectColor(Invisible(), WithAlpha(kGround, 1.0f));

    Step(1, 0.05f);  // a quarter of the way
    // 0.05 s of 0.2 s is 0.25, so red is 0.2 + 0.25 × (0.9 − 0.2) = 0.375.
    ExpectColor(Path(), {0.375f, 0.5f, 0.225f, 1.0f});
    ExpectColor(Static(), {0.275f, 0.375f, 0.125f, 1.0f});
    ExpectColor(Invisible(), WithAlpha(kGround, 0.75f));
    ExpectColor(Ground(), kGround);
    EXPECT_EQ(completions, 0);

    // Brings the total to 0.35 s, well past the end at 0.2 s, so a completion raised more than
    // once would be counted.
    Step(6, 0.05f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ColorsTest, TheCellsSinkBackIntoTheGroundColour) {
    colors->AppearingAnimation(0.2f, {});
    Step(10, 0.05f);
    colors->HideAnimation(0.2f);
    ExpectColor(Path(), kPath);
    Step(1, 0.05f);
    ExpectColor(Path(), {0.725f, 0.7f, 0.475f, 1.0f});
    ExpectColor(Static(), {0.425f, 0.325f, 0.175f, 1.0f});
    ExpectColor(Invisible(), WithAlpha(kGround, 0.25f));
}

TEST_F(ColorsTest, FadesEndOnTheExactColoursWhateverTheFrameTimes) {
    for (float frame : {0.016f, 0.033f, 0.07f, 0.15f, 0.5f}) {
        SCOPED_TRACE(frame);
        bool done = false;
        colors->AppearingAnimation(0.2f, [&] { done = true; });
        // Stops at the completion, whose frame depends on the frame time; the cap of 100 keeps a
        // fade that doesn't complete from hanging the test.
        for (int i = 0; i < 100 && !done; ++i) Step(1, frame);
        ASSERT_TRUE(done);
        // Compared without a tolerance: the last step must land on the target even when the time
        // overshoots, as a single 0.5 s frame does for a 0.2 s fade.
        EXPECT_EQ(Path(), kPath);
        EXPECT_EQ(Static(), kStatic);
        EXPECT_EQ(Invisible(), WithAlpha(kGround, 0.0f));
        EXPECT_EQ(Ground(), kGround);

        colors->HideAnimation(0.3f);
        // The division rounds down and three frames are added: at 0.016 s that makes 18 + 3 = 21
        // frames, or 0.336 s; at 0.5 s it makes 0 + 3.
        Step(int(0.3f / frame) + 3, frame);
        EXPECT_EQ(Path(), kGround);
        EXPECT_EQ(Static(), kGround);
        EXPECT_EQ(Invisible(), WithAlpha(kGround, 1.0f));
    }
}

TEST_F(ColorsTest, TheSkinsColoursAreReadEveryFrame) {
    colors->AppearingAnimation(0.2f, {});
    Step(1, 0.05f);
    const Color newPath{0.1f, 0.1f, 0.9f, 1.0f};
    skin->pathColor = newPath;
    Step(1, 0.05f);  // half way, towards the new colour
    // Red is 0.2 + 0.5 × (0.1 − 0.2) = 0.15: the mix is taken from the ground colour again, not
    // from the path colour shown a frame earlier.
    ExpectColor(Path(), {0.15f, 0.25f, 0.5f, 1.0f});
    Step(5, 0.05f);
    EXPECT_EQ(Path(), newPath);
    EXPECT_EQ(colors->PathColor(), newPath);
}

TEST(ColorsControllerTest, FadingWithoutAControllerIsAnError) {
    Engine engine;
    EXPECT_EQ(ColorsController::Find(engine), nullptr);
    EXPECT_THROW(ColorsController::Of(engine).HideAnimation(0.3f), std::logic_error);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
