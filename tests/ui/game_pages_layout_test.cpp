// The interface's layout on the screens it must serve: for every page of the page controller,
// every widget a player touches while it is shown lies on the screen, is at least 48 dp each way,
// has a name of its own (the game state's `buttons` and `dunmoor-tool play tap:NAME` find it by
// it), and no two that are shown together overlap (nor do they cover the level number). The
// pages and their widgets are found from the controller, so a page added to it is checked too.
// Screen sizes are in dp, one pixel each. The store's product cells lie inside the scrolling
// area, in three columns that fit its width.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/settings/settings_panel.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/currency_panel.h"
#include "platform/framework/ui/fade_group.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/page_controller.h"
#include "platform/framework/ui/pointer_target.h"
#include "platform/framework/ui/rect_transform.h"
#include "platform/framework/ui/scroll_area.h"
#include "platform/framework/ui/ui_layout.h"
#include "scene/game_pages.h"
#include "ui/ui_game.h"
#include "ui/ui_level_number_text.h"
#include "ui/ui_main_menu.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

constexpr float kMinimumTouch = 48.0f;

struct Widget {
    std::string name;
    ScreenRect rect;
    bool touched = true;
};

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

ScreenRect RectOf(const SceneObject& object) { return object.GetComponent<RectTransform>()->WorldRect(); }

// The pointer targets below `root`, except the full-screen tap surface behind the menu. The
// store's scrolling area is a region the cells lie in, not a target of its own.
void AddTargets(const SceneObject& root, std::vector<Widget>& widgets) {
    for (PointerTarget* target : root.GetComponentsInChildren<PointerTarget>(true)) {
        const SceneObject& object = target->GetSceneObject();
        if (object.Name() == "tapToPlay") continue;
        widgets.push_back({object.Name(), RectOf(object), object.Name() != "productsScroll"});
    }
}

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// What is on the screen while `page` is shown: the level number, the page's touch targets, and
// what shows with it but is not touched (the coin counters, the store's 3D preview), or comes and
// goes with it (the settings switches with the main menu).
std::vector<Widget> ShownWith(const GamePages& pages, const UIPage& page) {
    std::vector<Widget> shown{{"level number", RectOf(pages.levelNumber->GetSceneObject()), false}};
    if (&page == pages.mainMenu) {
        shown.push_back({"coins", RectOf(pages.mainMenu->coinsPanel->GetSceneObject()), false});
        AddTargets(pages.settingsPanel->GetSceneObject(), shown);
    }
    if (&page == pages.store) {
        shown.push_back({"coins", RectOf(pages.store->coinsPanel->GetSceneObject()), false});
        shown.push_back({"preview", RectOf(pages.store->previewCanvasGroup->GetSceneObject()), false});
    }
    AddTargets(page.GetSceneObject(), shown);
    return shown;
}

TEST(GamePagesLayoutTest, TouchTargetsFitEveryScreenLargeAndApart) {
    const Vec2 screens[] = {{360.0f, 640.0f}, {768.0f, 1024.0f}, {360.0f, 780.0f},
                            {412.0f, 915.0f}, {915.0f, 412.0f},  {1280.0f, 800.0f}};
    for (const Vec2 screen : screens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        Engine engine;
        Engine::BuildScope build(engine);
        const GamePages pages = BuildGamePages(engine, {.developerMode = true});
        build.Close();
        pages.canvas->FitToScreen(screen);
        UiLayout::Of(engine).Resolve();

        ASSERT_FALSE(pages.pageController->pages.empty());
        for (const UIPage* page : pages.pageController->pages) {
            ASSERT_NE(page, nullptr);
            SCOPED_TRACE(page->GetSceneObject().Name());
            const std::vector<Widget> shown = ShownWith(pages, *page);
            std::set<std::string> names;
            for (size_t i = 0; i < shown.size(); ++i) {
                const Widget& a = shown[i];
                SCOPED_TRACE(a.name);
                EXPECT_GE(a.rect.min.x, 0.0f);
                EXPECT_GE(a.rect.min.y, 0.0f);
                EXPECT_LE(a.rect.max.x, screen.x);
                EXPECT_LE(a.rect.max.y, screen.y);
                if (a.touched) {
                    EXPECT_GE(a.rect.Size().x, kMinimumTouch - 0.01f);
                    EXPECT_GE(a.rect.Size().y, kMinimumTouch - 0.01f);
                    EXPECT_TRUE(names.insert(a.name).second) << "a second touch target of this name";
                }
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(Overlap(a.rect, shown[j].rect)) << "overlaps " << shown[j].name;
            }
        }
        // Every touch target built below the controller is on one of its pages, so none goes unchecked
        // (a page made with the builder but left out of `pages` would never be shown either).
        std::vector<Widget> onPages;
        for (const UIPage* page : pages.pageController->pages) AddTargets(page->GetSceneObject(), onPages);
        std::vector<Widget> built;
        AddTargets(pages.pageController->GetSceneObject(), built);
        EXPECT_GT(built.size(), 0u);
        EXPECT_EQ(onPages.size(), built.size());

        // A full row of cells, as the grid lays them out.
        SceneObject& grid = pages.store->storeGrid->GetSceneObject();
        const ObjectTemplate* cell = engine.FindTemplate(Store::UIStorePage::STORE_ITEM_POOL_NAME);
        ASSERT_NE(cell, nullptr);
        for (int i = 0; i < 3; ++i) engine.Instantiate(*cell, &grid);
        grid.GetComponent<GridLayout>()->Arrange();
        UiLayout::Of(engine).Resolve();
        const ScreenRect area = RectOf(pages.store->productsScroll->GetSceneObject());
        for (size_t i = 0; i < grid.ChildCount(); ++i) {
            const ScreenRect rect = RectOf(grid.GetChild(i));
            EXPECT_TRUE(Inside(rect, area)) << "cell " << i;
            EXPECT_GE(rect.Size().x, kMinimumTouch);
            EXPECT_GE(rect.Size().y, kMinimumTouch);
        }
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
