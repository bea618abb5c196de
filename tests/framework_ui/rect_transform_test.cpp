#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/scroll_area.h"
#include "platform/framework/ui/ui_tree.h"
#include "ui_test_scene.h"

namespace Kelvane {
namespace {

using Testing::UiScene;

void ExpectRect(const ScreenRect& actual, Vec2 min, Vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

TEST(CanvasTest, RootCanvasMapsLayoutUnitsToScreenPixels) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},
        {{540, 960}, 0.5f, 0.5f},
        {{540, 1920}, 0.0f, 0.5f},  // width matched
        {{540, 1920}, 1.0f, 1.0f},  // height matched
    };
    for (const Case& c : cases) {
        UiScene scene;
        scene.canvas.matchWidthOrHeight = c.match;
        scene.canvas.FitToScreen(c.screen);
        EXPECT_FLOAT_EQ(scene.canvas.ScaleFactor(), c.scale);
        // The canvas covers the screen exactly.
        ExpectRect(scene.canvas.Rect().WorldRect(), {0, 0}, c.screen);
        // A 200 × 100 element in the middle of the canvas.
        RectTransform& e = scene.Element(scene.root, "e", {0, 0}, {200, 100});
        ExpectRect(e.WorldRect(), c.screen * 0.5f - Vec2(100, 50) * c.scale, c.screen * 0.5f + Vec2(100, 50) * c.scale);
    }
}

TEST(RectTransformTest, LayoutPositionIsMeasuredFromTheAnchorsAndAgreesWithTheTransform) {
    UiScene scene;
    // Anchored to the top-left corner, pivot at its own top left.
    RectTransform& e = scene.Element(scene.root, "e", {0, 0}, {100, 50});
    e.Place({0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50});
    ExpectRect(e.WorldRect(), {20, 1920 - 30 - 50}, {120, 1920 - 30});
    // Moving the transform moves the layout position with it.
    e.GetTransform().SetPosition({500, 1000, 0});
    EXPECT_EQ(e.AnchoredPosition(), Vec2(500, 1000 - 1920));
    // And the other way round.
    e.SetAnchoredPosition({0, 0});
    EXPECT_EQ(e.GetTransform().Position(), Vec3(0, 1920, 0));
}

TEST(RectTransformTest, StretchedChildrenFollowTheirParentAndKeepTheirLayoutPositions) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    RectTransform& fill = scene.Element(panel.GetSceneObject(), "fill", {0, 0}, {0, 0});
    fill.Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});  // a 10-unit margin all round
    RectTransform& corner = scene.Element(panel.GetSceneObject(), "corner", {0, 0}, {10, 10});
    corner.Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});  // in the top-right corner

    panel.SetSizeDelta({600, 200});
    EXPECT_EQ(fill.Size(), Vec2(580, 180));
    ExpectRect(fill.WorldRect(), {540 - 290, 960 - 90}, {540 + 290, 960 + 90});
    ExpectRect(corner.WorldRect(), {540 + 300 - 10, 960 + 100 - 10}, {540 + 300, 960 + 100});
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(0, 0));
}

// Changes to a tree of rectangles made one after another, before anything reads the layout,
// end where each would have put things had it been applied on its own.
TEST(RectTransformTest, ChangesMadeOneAfterAnotherEndWhereEachAppliedOnItsOwnWouldPutThem) {
    struct Case {
        const char* what;
        void (*change)(UiScene&, RectTransform& panel, RectTransform& corner, RectTransform& inner,
                       RectTransform& other);
        RectTransform& (*measured)(RectTransform& corner, RectTransform& inner);
        Vec2 min, max;
    };
    // panel: 400 × 400 in the middle of the screen (540, 960); corner: 100 × 50 hung from the
    // panel's top-right corner by its own top-right corner; inner: the left half of a fill
    // that keeps a margin of 10 inside the panel; other: 200 × 200, 500 below the middle.
    const Case cases[] = {
        {"the parent resized, then the child's pivot moved",
         [](UiScene&, RectTransform& panel, RectTransform& corner, RectTransform&, RectTransform&) {
             panel.SetSizeDelta({600, 200});
             corner.SetPivot({0, 0});
         },
         [](RectTransform& corner, RectTransform&) -> RectTransform& { return corner; },
         {840, 1060},
         {940, 1110}},
        {"the child moved, then its parent resized",
         [](UiScene&, RectTransform& panel, RectTransform& corner, RectTransform&, RectTransform&) {
             corner.SetAnchoredPosition({-10, -10});
             panel.SetSizeDelta({600, 200});
         },
         [](RectTransform& corner, RectTransform&) -> RectTransform& { return corner; },
         {730, 1000},
         {830, 1050}},
        {"a stretched rectangle in a stretched one, the outer parent resized twice",
         [](UiScene&, RectTransform& panel, RectTransform&, RectTransform&, RectTransform&) {
             panel.SetSizeDelta({600, 200});
             panel.SetSizeDelta({800, 300});
         },
         [](RectTransform&, RectTransform& inner) -> RectTransform& { return inner; },
         {150, 820},
         {540, 1100}},
        {"placed, moved to another parent with its local placement, which is then resized",
         [](UiScene& scene, RectTransform&, RectTransform& corner, RectTransform&, RectTransform& other) {
             scene.Step();
             corner.GetSceneObject().SetParent(&other.GetSceneObject(), false);
             EXPECT_EQ(corner.AnchoredPosition(), Vec2(100, 100));  // from the new parent's corner
             other.SetSizeDelta({400, 400});
         },
         [](RectTransform& corner, RectTransform&) -> RectTransform& { return corner; },
         {740, 710},
         {840, 760}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene scene;
        RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
        RectTransform& corner = scene.Element(panel.GetSceneObject(), "corner", {0, 0}, {100, 50});
        corner.Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50});
        RectTransform& fill = scene.Element(panel.GetSceneObject(), "fill", {0, 0}, {0, 0});
        fill.Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
        RectTransform& inner = scene.Element(fill.GetSceneObject(), "inner", {0, 0}, {0, 0});
        inner.Place({0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0});
        RectTransform& other = scene.Element(scene.root, "other", {0, -500}, {200, 200});
        c.change(scene, panel, corner, inner, other);
        ExpectRect(c.measured(corner, inner).WorldRect(), c.min, c.max);
    }
}

// An element whose rectangle was added and never placed keeps its layout position when its
// parent changes, like any other.
TEST(RectTransformTest, AnElementNeverPlacedKeepsItsLayoutPositionWhenItsParentChanges) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    panel.SetPivot({0, 0});  // its lower-left corner in the middle of the screen
    scene.Step();
    SceneObject& badge = scene.engine.CreateObject("badge", &panel.GetSceneObject());
    auto& rect = badge.AddComponent<RectTransform>();  // 100 × 100, at the panel's origin
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-200, -200));
    panel.SetSizeDelta({600, 600});
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(-200, -200));
    ExpectRect(rect.WorldRect(), {540 + 100 - 50, 960 + 100 - 50}, {540 + 100 + 50, 960 + 100 + 50});
}

// Readers of the plain transforms (the renderer, a coin flying to the counter) find the layout
// placed after each frame; the tree walk and the rectangles' own reads place it at once.
TEST(RectTransformTest, TheLayoutIsPlacedByTheEndOfTheFrameAndWheneverItIsRead) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    RectTransform& corner = scene.Element(panel.GetSceneObject(), "corner", {0, 0}, {10, 10});
    corner.Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10});

    panel.SetSizeDelta({600, 200});
    std::vector<UiElement> elements;
    CollectUiElements(scene.canvas, elements);
    const auto walked =
        std::find_if(elements.begin(), elements.end(), [&](const UiElement& e) { return e.rect == &corner; });
    ASSERT_NE(walked, elements.end());
    ExpectRect(walked->screenRect, {840 - 10, 1060 - 10}, {840, 1060});

    panel.SetSizeDelta({800, 400});
    scene.Step();
    EXPECT_EQ(corner.GetTransform().Position(), Vec3(540 + 400, 960 + 200, 0));
}

// An element that leaves a parent and comes back after that parent was resized measures from
// the parent as it stands now, not as it stood when the element was last placed in it.
TEST(RectTransformTest, AnElementBackInAParentResizedMeanwhileMeasuresFromItsNewRectangle) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    RectTransform& corner = scene.Element(panel.GetSceneObject(), "corner", {0, 0}, {50, 50});
    corner.Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});  // in the panel's top-right corner
    scene.Step();
    EXPECT_EQ(corner.GetTransform().LocalPosition(), Vec3(200, 200, 0));

    corner.GetSceneObject().SetParent(&scene.root, false);
    panel.SetSizeDelta({600, 600});
    scene.Step();
    corner.GetSceneObject().SetParent(&panel.GetSceneObject(), false);
    // The local position came along unchanged; the corner now lies at (300, 300).
    EXPECT_EQ(corner.GetTransform().LocalPosition(), Vec3(200, 200, 0));
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(-100, -100));
    corner.SetAnchoredPosition({0, 0});
    EXPECT_EQ(corner.GetTransform().LocalPosition(), Vec3(300, 300, 0));
    scene.Step();
    ExpectRect(corner.WorldRect(), {540 + 300 - 50, 960 + 300 - 50}, {540 + 300, 960 + 300});
}

// A child added to a parent already doomed is left behind as a root when the parent goes; it
// then measures from no parent at all, not from the one it was placed in.
TEST(RectTransformTest, AnElementLeftBehindByADestroyedParentMeasuresFromNoParent) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    scene.engine.Destroy(panel.GetSceneObject());
    RectTransform& corner = scene.Element(panel.GetSceneObject(), "corner", {0, 0}, {50, 50});
    corner.Place({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
    const Vec3 local = corner.GetTransform().LocalPosition();
    ASSERT_NE(corner.AnchoredPosition(), Vec2(local));
    scene.Step();
    ASSERT_EQ(corner.GetSceneObject().Parent(), nullptr);
    // Like any change of parent, it keeps its local position and is measured anew.
    EXPECT_EQ(corner.GetTransform().LocalPosition(), local);
    EXPECT_EQ(corner.AnchoredPosition(), Vec2(local));
}

TEST(RectTransformTest, ARectangleDestroyedWithAChangePendingIsForgotten) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    RectTransform& doomed = scene.Element(panel.GetSceneObject(), "doomed", {0, 0}, {10, 10});
    doomed.SetSizeDelta({20, 20});
    panel.SetSizeDelta({600, 600});
    scene.engine.Destroy(doomed.GetSceneObject());
    scene.Step();  // AddressSanitizer would catch a placement of the freed rectangle
    ExpectRect(panel.WorldRect(), {540 - 300, 960 - 300}, {540 + 300, 960 + 300});
}

TEST(RectTransformTest, WorldRectCountsTheScalesOfTheElementAndItsParents) {
    UiScene scene;
    RectTransform& panel = scene.Element(scene.root, "panel", {0, 0}, {400, 400});
    panel.SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& e = scene.Element(panel.GetSceneObject(), "e", {100, 0}, {100, 100});
    e.SetLocalScale({2, 2, 1});
    ExpectRect(e.WorldRect(), {540 + 50 - 50, 960 - 50}, {540 + 50 + 50, 960 + 50});
}

TEST(GridLayoutTest, PlacesCellsInRowsFromTheTopLeftWhileEnabled) {
    UiScene scene;
    RectTransform& grid = scene.Element(scene.root, "grid", {0, 0}, {920, 1000});
    grid.Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {920, 1000});  // hangs from the top
    auto& layout = grid.GetSceneObject().AddComponent<GridLayout>();
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(&scene.Element(grid.GetSceneObject(), "cell", {0, 0}, {10, 10}));
    layout.Arrange();
    // 3 × 280 + 2 × 40 = 920: the rows fill the width.
    ExpectRect(cells[0]->WorldRect(), {80, 1920 - 280}, {80 + 280, 1920});
    ExpectRect(cells[2]->WorldRect(), {80 + 640, 1920 - 280}, {80 + 920, 1920});
    ExpectRect(cells[3]->WorldRect(), {80, 1920 - 600}, {80 + 280, 1920 - 320});

    // Cells that come and go (a pool hands them out and takes them back) are laid out again
    // in the next frame.
    cells[0]->GetSceneObject().SetActive(false);
    scene.Step();
    ExpectRect(cells[1]->WorldRect(), {80, 1920 - 280}, {80 + 280, 1920});
    ExpectRect(cells[3]->WorldRect(), {80 + 640, 1920 - 280}, {80 + 920, 1920});
    cells[0]->GetSceneObject().SetActive(true);
    scene.Step();
    ExpectRect(cells[0]->WorldRect(), {80, 1920 - 280}, {80 + 280, 1920});
    ExpectRect(cells[3]->WorldRect(), {80, 1920 - 600}, {80 + 280, 1920 - 320});

    // Disabled, it leaves the cells where they are.
    layout.SetEnabled(false);
    cells[0]->SetAnchoredPosition({0, 0});
    scene.Step();
    EXPECT_EQ(cells[0]->AnchoredPosition(), Vec2(0, 0));
}

class ScrollAreaTest : public ::testing::Test {
protected:
    UiScene scene;
    RectTransform& view = scene.Element(scene.root, "view", {0, 0}, {800, 1000});
    ScrollArea& scroll = view.GetSceneObject().AddComponent<ScrollArea>();
    RectTransform& content = scene.Element(view.GetSceneObject(), "content", {0, 0}, {800, 2000});
    void SetUp() override {
        content.Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
        scroll.content = &content;
    }
};

TEST_F(ScrollAreaTest, NormalisedPositionOneShowsTheTopAndZeroTheBottom) {
    const float viewTop = 960 + 500, viewBottom = 960 - 500;
    scroll.SetNormalizedPosition({0, 1});
    EXPECT_NEAR(content.WorldRect().max.y, viewTop, 1e-3f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-5f);
    scroll.SetNormalizedPosition({0, 0});
    EXPECT_NEAR(content.WorldRect().min.y, viewBottom, 1e-3f);
    scroll.SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.25f, 1e-5f);
}

TEST_F(ScrollAreaTest, DraggingMovesTheContentWithinItsBounds) {
    scroll.SetNormalizedPosition({0, 1});
    scroll.DragBy({0, 250});  // drag up: shows more of the lower part
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.75f, 1e-5f);
    scroll.DragBy({0, 5000});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-5f);
    scroll.DragBy({0, -5000});
    EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Kelvane
