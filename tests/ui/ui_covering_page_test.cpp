// The base of a page that covers the board: hidden until shown, the board's swipes held off from
// its show until its hide is done and released with the page, its own set-up run once.
#include <gtest/gtest.h>

#include "board/swipe.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/page_controller.h"
#include "ui/ui_covering_page.h"

namespace Kelvane::Dunmoor {
namespace {

class CoveringTestPage : public UICoveringPage {
public:
    int setUps = 0;

protected:
    void InitialisePage() override { ++setUps; }
};

struct CoveringScene {
    Engine engine;
    SceneObject& root = engine.CreateObject("UI");
    PageController& controller = root.AddComponent<PageController>();
    CoveringTestPage& page = AddPage("UICoveringTestPage");

    CoveringTestPage& AddPage(const char* name) {
        SceneObject& object = engine.CreateObject(name, &root);
        object.AddComponent<Canvas>();
        object.AddComponent<PointerReceiver>();
        return object.AddComponent<CoveringTestPage>();
    }
    bool SwipesOff() { return SwipeClaims::Of(engine).AnyHeld(); }

    CoveringScene() {
        controller.Init();
        controller.InitPages();
    }
};

TEST(UICoveringPageTest, IsHiddenUntilShownAndHoldsTheSwipesOffUntilHidden) {
    CoveringScene scene;
    EXPECT_EQ(scene.page.setUps, 1);
    EXPECT_FALSE(scene.page.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(scene.SwipesOff());

    PageController::ShowPage<CoveringTestPage>(scene.engine);
    EXPECT_TRUE(scene.page.IsPageDisplayed());
    EXPECT_TRUE(scene.page.GetSceneObject().ActiveSelf());
    EXPECT_TRUE(scene.page.canvas->Enabled());
    EXPECT_TRUE(scene.SwipesOff());
    PageController::ShowPage<CoveringTestPage>(scene.engine);  // shown already: still one claim
    EXPECT_EQ(SwipeClaims::Of(scene.engine).Held(), 1);

    bool hidden = false;
    PageController::HidePage<CoveringTestPage>(scene.engine, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(scene.page.IsPageDisplayed());
    EXPECT_FALSE(scene.page.GetSceneObject().ActiveSelf());
    EXPECT_FALSE(scene.SwipesOff());

    // Shown again, it claims again; its own set-up does not run again.
    PageController::ShowPage<CoveringTestPage>(scene.engine);
    EXPECT_TRUE(scene.SwipesOff());
    EXPECT_EQ(scene.page.setUps, 1);
}

TEST(UICoveringPageTest, APageDestroyedWhileShownGivesTheSwipesBack) {
    CoveringScene scene;
    PageController::ShowPage<CoveringTestPage>(scene.engine);
    ASSERT_TRUE(scene.SwipesOff());
    scene.controller.pages.clear();
    scene.engine.Destroy(scene.page.GetSceneObject());
    scene.engine.Step(0.0f);
    EXPECT_FALSE(scene.SwipesOff());
}

}  // namespace
}  // namespace Kelvane::Dunmoor
