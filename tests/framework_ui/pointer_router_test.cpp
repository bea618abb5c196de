#include <gtest/gtest.h>

#include "platform/framework/ui/clip_rect.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/scroll_area.h"
#include "ui_test_scene.h"

namespace Kelvane {
namespace {

using Testing::UiScene;

struct Clicks {
    std::vector<std::string> log;
    void Watch(Button& button) {
        button.onClick += Delegate<void()>::From([this, name = button.GetSceneObject().Name()] { log.push_back(name); });
    }
};

// A surface that reacts to the press itself, like the tap-to-play surface.
class PressSurface : public PointerTarget {
public:
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown() override { ++downs; }
    void OnPointerUp() override { ++ups; }
    void OnPointerClick() override { ++clicks; }
};

class PointerRouterTest : public ::testing::Test {
protected:
    UiScene scene;
    Clicks clicks;
    // Two overlapping buttons; the later sibling draws on top.
    Button& below = scene.MakeButton(scene.root, "below", {0, 0}, {400, 200});
    Button& above = scene.MakeButton(scene.root, "above", {100, 0}, {200, 200});
    const Vec2 overlap = UiScene::Screen({100, 0});
    const Vec2 belowOnly = UiScene::Screen({-150, 0});
    void SetUp() override {
        clicks.Watch(below);
        clicks.Watch(above);
    }
};

TEST_F(PointerRouterTest, ClickGoesToTheTopmostButtonOnly) {
    EXPECT_TRUE(scene.router.ClickAt(overlap));
    EXPECT_TRUE(scene.router.ClickAt(belowOnly));
    EXPECT_FALSE(scene.router.ClickAt(UiScene::Screen({0, 500})));  // nothing there
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"above", "below"}));
}

TEST_F(PointerRouterTest, WhatStopsOrPassesAPressOnTheTopButton) {
    struct Case {
        const char* what;
        std::function<void(UiScene&, Button&)> change;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        // A button that does not respond still catches the press: nothing beneath gets it.
        {"not interactable", [](UiScene&, Button& b) { b.interactable = false; }, {}},
        {"fade group not interactable",
         [](UiScene&, Button& b) { b.GetSceneObject().AddComponent<FadeGroup>().interactable = false; }, {}},
        // These let the press through to the button beneath.
        {"fade group lets presses through",
         [](UiScene&, Button& b) { b.GetSceneObject().AddComponent<FadeGroup>().blocksRaycasts = false; }, {"below"}},
        {"inactive", [](UiScene&, Button& b) { b.GetSceneObject().SetActive(false); }, {"below"}},
        {"button and image disabled",
         [](UiScene&, Button& b) {
             b.SetEnabled(false);
             b.GetSceneObject().GetComponent<Image>()->SetEnabled(false);
         },
         {"below"}},
        {"image no pointer target, button still catches",
         [](UiScene&, Button& b) { b.GetSceneObject().GetComponent<Image>()->raycastTarget = false; }, {"above"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        Button& below = scene.MakeButton(scene.root, "below", {0, 0}, {400, 200});
        Button& above = scene.MakeButton(scene.root, "above", {100, 0}, {200, 200});
        Clicks log;
        log.Watch(below);
        log.Watch(above);
        c.change(scene, above);
        scene.router.ClickAt(overlap);
        EXPECT_EQ(log.log, c.expected);
    }
}

TEST_F(PointerRouterTest, PagesWithoutInputOrDrawingLetPressesThrough) {
    // A page canvas over the buttons, with a full-screen backdrop that catches presses.
    RectTransform& pageRect = scene.Element(scene.root, "page", {0, 0}, {1080, 1920});
    auto& page = pageRect.GetSceneObject().AddComponent<Canvas>();
    auto& receiver = pageRect.GetSceneObject().AddComponent<PointerReceiver>();
    pageRect.GetSceneObject().AddComponent<Image>();
    Button& pageButton = scene.MakeButton(pageRect.GetSceneObject(), "pageButton", {0, 500});
    clicks.Watch(pageButton);

    scene.router.ClickAt(overlap);  // the backdrop takes it
    scene.router.ClickAt(UiScene::Screen({0, 500}));
    receiver.SetEnabled(false);
    scene.router.ClickAt(overlap);  // the page takes no input: the press reaches "above"
    receiver.SetEnabled(true);
    page.SetEnabled(false);
    scene.router.ClickAt(belowOnly);  // not drawn, not hit
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"pageButton", "above", "below"}));
}

TEST_F(PointerRouterTest, HigherSortingOrderCanvasIsHitFirst) {
    SceneObject& overlay = scene.engine.CreateObject("overlay");
    overlay.AddComponent<RectTransform>();
    auto& canvas = overlay.AddComponent<Canvas>();
    overlay.AddComponent<PointerReceiver>();
    canvas.FitToScreen({UiScene::kWidth, UiScene::kHeight});
    Button& top = scene.MakeButton(overlay, "overlayButton", {-150, 0});
    clicks.Watch(top);
    scene.router.AddCanvas(canvas);
    canvas.sortingOrder = -1;
    scene.router.ClickAt(belowOnly);
    canvas.sortingOrder = 1;
    scene.router.ClickAt(belowOnly);
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"below", "overlayButton"}));
}

TEST_F(PointerRouterTest, MouseAndTouchSnapshotsClickWhenPressAndReleaseMeetTheSameButton) {
    // Mouse: down over "above", up over "above".
    PointerFrame down;
    down.primaryPressed = down.primaryHeld = true;
    down.mousePosition = overlap;
    scene.Feed(down);
    scene.Step();
    EXPECT_TRUE(clicks.log.empty());  // a press alone is no click
    PointerFrame up;
    up.primaryReleased = true;
    up.mousePosition = overlap;
    scene.Feed(up);
    scene.Step();
    // Touch: began over "below", ended over "above": no click for either.
    PointerFrame began;
    began.touchCount = 1;
    began.touches[0] = {0, TouchPhase::Began, belowOnly};
    scene.Feed(began);
    scene.Step();
    PointerFrame ended;
    ended.touchCount = 1;
    ended.touches[0] = {0, TouchPhase::Ended, overlap};
    scene.Feed(ended);
    scene.Step();
    // Touch began and ended over "below".
    scene.Feed(began);
    scene.Step();
    ended.touches[0].position = belowOnly;
    scene.Feed(ended);
    scene.Step();
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"above", "below"}));
}

TEST_F(PointerRouterTest, PressHandlersHearDownAtThePressAndUpAtTheRelease) {
    RectTransform& rect = scene.Element(scene.root, "tapToPlay", {0, -600}, {1080, 600});
    auto& surface = rect.GetSceneObject().AddComponent<PressSurface>();
    scene.router.Press(UiScene::Screen({0, -600}));
    EXPECT_EQ(surface.downs, 1);
    EXPECT_EQ(surface.ups, 0);
    scene.router.Release(UiScene::Screen({0, 600}));  // released elsewhere
    EXPECT_EQ(surface.ups, 1);
    EXPECT_EQ(surface.clicks, 0);
}

TEST_F(PointerRouterTest, ADragInsideAScrollAreaScrollsInsteadOfClicking) {
    // A viewport 600 high over content 1200 high: 600 units hidden, shown from the top.
    RectTransform& view = scene.Element(scene.root, "view", {0, -600}, {800, 600});
    view.GetSceneObject().AddComponent<Image>();
    view.GetSceneObject().AddComponent<ClipRect>();
    auto& scroll = view.GetSceneObject().AddComponent<ScrollArea>();
    RectTransform& content = scene.Element(view.GetSceneObject(), "content", {0, 0}, {800, 1200});
    content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
    scroll.content = &content;
    Button& cell = scene.MakeButton(content.GetSceneObject(), "cell", {0, 450});
    clicks.Watch(cell);
    const Vec2 onCell = cell.GetSceneObject().GetComponent<RectTransform>()->WorldRect().Center();

    scene.router.ClickAt(onCell);  // a tap clicks
    scene.router.Press(onCell);
    scene.router.Move(onCell + Vec2(0, 10));  // within the threshold
    scene.router.Move(onCell + Vec2(0, 300));
    scene.router.Release(onCell + Vec2(0, 300));
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"cell"}));
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.5f, 1e-4f);

    // The cell is now above the viewport: cut off, it takes no presses.
    EXPECT_FALSE(scene.router.ClickAt(cell.GetSceneObject().GetComponent<RectTransform>()->WorldRect().Center()));

    // With scrolling off the same gesture neither scrolls nor clicks (it ends off the cell).
    scroll.SetNormalizedPosition({0, 1});
    scroll.SetScrollingEnabled(false);
    scene.router.Press(onCell);
    scene.router.Move(onCell + Vec2(0, 300));
    scene.router.Release(onCell + Vec2(0, 300));
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-4f);
    EXPECT_EQ(clicks.log.size(), 1u);
}

TEST_F(PointerRouterTest, AButtonDestroyedWhilePressedIsForgotten) {
    scene.router.Press(overlap);
    scene.engine.Destroy(above.GetSceneObject());
    scene.Step();  // removed at the end of the frame
    scene.router.Release(overlap);
    scene.router.ClickAt(overlap);  // "below" is now the top there
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"below"}));
}

TEST_F(PointerRouterTest, DirectClicksRespectTheInteractableSwitches) {
    EXPECT_TRUE(above.Click());
    above.interactable = false;
    EXPECT_FALSE(above.Click());
    below.GetSceneObject().AddComponent<FadeGroup>().interactable = false;
    EXPECT_FALSE(below.Click());
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"above"}));
}

}  // namespace
}  // namespace Kelvane
