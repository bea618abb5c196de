// Nothing on a page covers or touches anything else: for every way the pages are seen (the main
// menu over the board with its hints and settings switches, the play HUD with the rules a level
// keeps on screen, the completion page, the store with a row of products), on phones, a tablet,
// landscape screens and a large phone, the widget tree is laid out headless and every two shown
// labels, buttons and captioned panels stand at least kMinimumGap apart, unless one lies inside
// the other (a caption in its own button or panel). Every button is at least 48 dp each way.
//
// Screen sizes are in CSS pixels (dp), laid out at one screen pixel each: a browser at device
// pixel ratio r gives the canvas r times as many pixels and the canvas scales its layout by r
// too, so a widget's size in CSS pixels is its size in screen pixels over r, the same at every r.
// The widgets are found in the tree, not named here, so a widget added to a page is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/ui_layout.h"
#include "scene/game_pages.h"
#include "ui/ui_complete.h"
#include "ui/ui_game.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

constexpr float kMinimumTouch = 48.0f;  // dp, above the 44 CSS px a finger needs
constexpr float kMinimumGap = 4.0f;     // dp between two things that must not touch

struct Shown {
    const SceneObject* object;
    std::string what;
    ScreenRect rect;
    bool button;
};

bool IsWithin(const SceneObject& object, const SceneObject& root) {
    for (const SceneObject* up = &object; up; up = up->Parent())
        if (up == &root) return true;
    return false;
}

ScreenRect RectOf(const SceneObject& object) { return object.GetComponent<RectTransform>()->WorldRect(); }

std::string PathOf(const SceneObject& object) {
    std::string path = object.Name();
    for (const SceneObject* up = object.Parent(); up && !up->GetComponent<Canvas>(); up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

bool Drawn(const Component& component) {
    const SceneObject& object = component.GetSceneObject();
    if (!object.ActiveInHierarchy() || !component.Enabled()) return false;
    const Vec2 size = RectOf(object).Size();
    return size.x > 0.0f && size.y > 0.0f;
}

// What a player sees below `root`: labels with text, buttons (but not the full-screen tap surface
// behind the menu, nor the store's scrolling region, a frame the products lie in), and placed
// panels that carry a caption (a backdrop with a label inside, not one stretched over its parent).
void AddShown(const SceneObject& root, std::vector<Shown>& shown) {
    for (const TextLabel* label : root.GetComponentsInChildren<TextLabel>(true))
        if (Drawn(*label) && !label->text.empty())
            shown.push_back(
                {&label->GetSceneObject(), "label \"" + label->text + "\"", RectOf(label->GetSceneObject()), false});
    for (const PointerTarget* target : root.GetComponentsInChildren<PointerTarget>(true)) {
        const SceneObject& object = target->GetSceneObject();
        if (object.Name() == "tapToPlay" || object.Name() == "productsScroll" || !Drawn(*target)) continue;
        shown.push_back({&object, "button " + PathOf(object), RectOf(object), true});
    }
    for (const Image* image : root.GetComponentsInChildren<Image>(true)) {
        const SceneObject& object = image->GetSceneObject();
        const RectTransform* rect = object.GetComponent<RectTransform>();
        if (!Drawn(*image) || object.GetComponent<PointerTarget>() || rect->AnchorMin() != rect->AnchorMax()) continue;
        if (object.GetComponentsInChildren<TextLabel>().empty()) continue;
        shown.push_back({&object, "panel " + PathOf(object), RectOf(object), false});
    }
}

// The level number shows over the menu, play and the store; drawn once a page shows it, so it
// counts as shown here.
void AddLevelNumber(const GamePages& pages, std::vector<Shown>& shown) {
    const SceneObject& object = pages.levelNumber->GetSceneObject();
    shown.push_back({&object, "level number", RectOf(object), false});
}

struct View {
    std::string name;
    std::vector<Shown> shown;
};

// Lays out what each view shows, in the order a player meets them, on a screen of `screen` dp.
std::vector<View> Views(Engine& engine, const GamePages& pages) {
    std::vector<View> views;
    UIGame& game = *pages.game;
    const auto settle = [&engine] { UiLayout::Of(engine).Resolve(); };

    // The first gold and mines level before the first touch: both hints under "Tap to play".
    game.ShowGoldTutorialPanel();
    game.ShowMinesTutorialPanel();
    settle();
    View& menu = views.emplace_back(View{"main menu", {}});
    AddShown(pages.mainMenu->GetSceneObject(), menu.shown);
    AddShown(game.GetSceneObject(), menu.shown);
    AddShown(pages.settingsPanel->GetSceneObject(), menu.shown);
    AddLevelNumber(pages, menu.shown);

    // In play: the HUD's buttons, and both rules kept on screen above the board.
    game.ShowInGameButtons();
    game.KeepTutorialsInPlay(true, true);
    settle();
    View& play = views.emplace_back(View{"play", {}});
    AddShown(game.GetSceneObject(), play.shown);
    AddLevelNumber(pages, play.shown);

    // The level number leaves with the game page as the completion page comes.
    View& complete = views.emplace_back(View{"completion", {}});
    AddShown(pages.complete->GetSceneObject(), complete.shown);

    // A full row of products, as the grid lays them out.
    SceneObject& grid = pages.store->storeGrid->GetSceneObject();
    const ObjectTemplate* cell = engine.FindTemplate(Store::UIStorePage::STORE_ITEM_POOL_NAME);
    if (cell)
        for (int i = 0; i < 3; ++i) engine.Instantiate(*cell, &grid);
    grid.GetComponent<GridLayout>()->Arrange();
    settle();
    View& store = views.emplace_back(View{"store", {}});
    // The store names itself where the level number stands, and hides the number.
    AddShown(pages.store->GetSceneObject(), store.shown);
    return views;
}

// The gap between two rectangles: negative when they overlap.
float Gap(const ScreenRect& a, const ScreenRect& b) {
    const float x = std::max(a.min.x - b.max.x, b.min.x - a.max.x);
    const float y = std::max(a.min.y - b.max.y, b.min.y - a.max.y);
    return std::max(x, y);
}

std::string Describe(const ScreenRect& r) {
    return "[" + std::to_string(int(r.min.x)) + "," + std::to_string(int(r.min.y)) + " - " +
           std::to_string(int(r.max.x)) + "," + std::to_string(int(r.max.y)) + "]";
}

const Vec2 kScreens[] = {{360.0f, 640.0f},  {412.0f, 915.0f},   {768.0f, 1024.0f}, {915.0f, 412.0f},
                         {1280.0f, 800.0f}, {1440.0f, 2560.0f}, {360.0f, 780.0f}};

TEST(PageLabelsLayoutTest, NoLabelOrButtonTouchesAnotherAndEveryButtonIsLarge) {
    for (const Vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        Engine engine;
        Engine::BuildScope build(engine);
        const GamePages pages = BuildGamePages(engine, {.developerMode = true});
        build.Close();
        pages.canvas->FitToScreen(screen);
        UiLayout::Of(engine).Resolve();

        for (const View& view : Views(engine, pages)) {
            SCOPED_TRACE(view.name);
            ASSERT_FALSE(view.shown.empty());
            for (size_t i = 0; i < view.shown.size(); ++i) {
                const Shown& a = view.shown[i];
                EXPECT_GE(a.rect.min.x, 0.0f) << a.what;
                EXPECT_GE(a.rect.min.y, 0.0f) << a.what;
                EXPECT_LE(a.rect.max.x, screen.x) << a.what;
                EXPECT_LE(a.rect.max.y, screen.y) << a.what;
                if (a.button) {
                    EXPECT_GE(a.rect.Size().x, kMinimumTouch - 0.01f) << a.what;
                    EXPECT_GE(a.rect.Size().y, kMinimumTouch - 0.01f) << a.what;
                }
                for (size_t j = i + 1; j < view.shown.size(); ++j) {
                    const Shown& b = view.shown[j];
                    if (IsWithin(*a.object, *b.object) || IsWithin(*b.object, *a.object)) continue;
                    EXPECT_GE(Gap(a.rect, b.rect), kMinimumGap)
                        << a.what << " " << Describe(a.rect) << " touches " << b.what << " " << Describe(b.rect);
                }
            }
        }
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
