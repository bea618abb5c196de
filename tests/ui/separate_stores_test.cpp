// Two games in one process, each with its own store: a skin bought and selected in one scene
// leaves the other scene's selection, products, store page and board skin as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/ui/graphic.h"
#include "scene/headless_game.h"
#include "store/store_controller.h"
#include "ui/ui_store_item.h"
#include "ui/ui_store_items_grid.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Dunmoor {
namespace {

using Store::ProductData;
using Store::StoreController;
using Store::TabType;
using Store::UIStoreItem;
using Store::UIStorePage;

// Past the page's show animation (0.6 s) and the layout's settling.
constexpr float kAnimationSeconds = 0.8f;

struct SelectionLog {
    int32_t calls = 0;
    void OnSelected(TabType, ProductData&) { ++calls; }
};

ProductData& Product(HeadlessGame& game, const std::string& uniqueId) {
    for (ProductData& product : game.Scene().StoreCatalogue().products)
        if (product.UniqueId() == uniqueId) return product;
    throw std::out_of_range(uniqueId);
}

UIStorePage& Page(HeadlessGame& game) { return *game.Scene().Objects().pages.store; }

std::string Selected(HeadlessGame& game) { return game.State()["store"]["selected"].get<std::string>(); }

std::string BoardSkin(HeadlessGame& game) {
    const EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin(game.GetEngine());
    return skin ? skin->GetSceneObject().Name() : "none";
}

// The cell outlined as selected on the page's grid, by product id.
std::vector<std::string> OutlinedCells(UIStorePage& page) {
    std::vector<std::string> outlined;
    for (const UIStoreItem* item : page.storeGrid->StoreItemsList())
        if (item->Data() && item->selectionOutlineImage->GetSceneObject().ActiveSelf())
            outlined.push_back(item->Data()->UniqueId());
    return outlined;
}

TEST(SeparateStoresTest, ASkinSelectedInOneSceneLeavesTheOtherScenesStoreAndBoardAsTheyWere) {
    HeadlessGame first;
    HeadlessGame second;
    first.Step();
    second.Step();
    // The second scene's store is open, its grid built, while the first scene's is not.
    ASSERT_TRUE(second.TapButton("storeButton"));
    second.Seconds(kAnimationSeconds);
    StoreController& firstStore = StoreController::Of(first.GetEngine());
    StoreController& secondStore = StoreController::Of(second.GetEngine());
    ASSERT_NE(&firstStore, &secondStore);
    ASSERT_EQ(Selected(first), "environment.meadow");
    ASSERT_EQ(Selected(second), "environment.meadow");
    ASSERT_EQ(BoardSkin(second), "MeadowSkin");
    ASSERT_EQ(OutlinedCells(Page(second)), std::vector<std::string>{"environment.meadow"});
    ProductData& secondMeadow = Product(second, "environment.meadow");
    ASSERT_EQ(Page(second).SelectedProductData(), &secondMeadow);
    SelectionLog heard;
    const auto handler = StoreController::ProductDelegate::Bind<&SelectionLog::OnSelected>(&heard);
    secondStore.OnProductSelected += handler;

    ASSERT_TRUE(firstStore.BuyProduct(Product(first, "environment.desert"), /*select*/ true, /*free*/ true));
    for (int frame = 0; frame < 60; ++frame) {
        first.Step();
        second.Step();
    }
    secondStore.OnProductSelected -= handler;

    // The first scene wears its new skin...
    EXPECT_EQ(Selected(first), "environment.desert");
    EXPECT_EQ(BoardSkin(first), "DesertSkin");
    // ...and the second scene heard nothing of it: its selection, products, page and board.
    EXPECT_EQ(heard.calls, 0);
    EXPECT_EQ(Selected(second), "environment.meadow");
    EXPECT_EQ(secondStore.GetSelectedProductData(TabType::Environment), &secondMeadow);
    EXPECT_FALSE(Product(second, "environment.desert").IsUnlocked());
    for (const ProductData* product : secondStore.GetProducts(*secondStore.SelectedTabData()))
        EXPECT_EQ(product, &Product(second, product->UniqueId())) << "a product of the second scene's catalogue";
    EXPECT_EQ(Page(second).SelectedProductData(), &secondMeadow);
    EXPECT_EQ(OutlinedCells(Page(second)), std::vector<std::string>{"environment.meadow"});
    EXPECT_EQ(BoardSkin(second), "MeadowSkin");
    EXPECT_EQ(first.Errors(), std::vector<std::string>{});
    EXPECT_EQ(second.Errors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Kelvane::Dunmoor
