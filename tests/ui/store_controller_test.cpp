// The store's start-up choices, its selection and its purchases with coins, over a small
// catalogue: two tabs of the same type whose products come in the asset in an order that is not
// the order of the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save_store/save_store.h"
#include "store/store_asset.h"
#include "store/store_controller.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Store {
namespace {

// Builds a catalogue entry with only the fields these tests need; the others keep ProductData's
// defaults. The id doubles as the name, and a cost of 1 keeps a product from being free unless a
// test asks for that.
ProductData Product(std::string id, int32_t tabId, int32_t cost = 1) {
    ProductData product;
    product.uniqueId = std::move(id);
    // Copied from the field, because `id` has already been moved from.
    product.name = product.uniqueId;
    product.tabId = tabId;
    product.cost = cost;
    return product;
}

// A fresh engine, save and catalogue for one test. `engine` has to stay the first member, since
// `saves` is initialised from it. The constructor doesn't call the controller's Init, so a test
// can still change the save or the catalogue that Init will read.
struct StoreScene {
    Engine engine;
    SaveStore& saves = SaveStore::Of(engine);
    StoreDatabase database;
    StoreController* controller = nullptr;

    StoreScene() {
        // A product's tabId is the tab's position here: 0 is "main", 1 is "extra". Neither tab
        // sets a type, so both share the default one, which the tests look up as
        // TabType::Environment.
        database.tabs = {TabData{.uniqueId = "main", .name = "Skins"}, TabData{.uniqueId = "extra", .name = "More"}};
        // "later" belongs to the second tab but comes first in the asset.
        database.products = {Product("later", 1), Product("first", 0), Product("second", 0), Product("watched", 0, 2),
                             Product("dummy", 0, 0)};
        // Indices 3 and 4 are "watched" and "dummy" in the list above; reordering that list means
        // changing these too.
        database.products[3].purchaseType = ProductData::PurchaseType::RewardedVideo;
        database.products[4].isDummy = true;
        // Two videos against a cost of 2, so "watched" counts as paid for when Init reads the
        // save.
        saves.Get<ProductData::StoreItemSave>("Store Product:watched").rewardedVideoWatchedAmount = 2;

        SceneObject& object = engine.CreateObject("Store");
        Engine::BuildScope build(engine);
        controller = &object.AddComponent<StoreController>();
        controller->database = &database;
        CurrencyStore& coins = object.AddComponent<CurrencyStore>();
        build.Close();
        coins.Init();
    }

    ProductData& Named(const std::string& id) {
        for (ProductData& product : database.products)
            if (product.uniqueId == id) return product;
        throw std::out_of_range(id);
    }
    // The key carries the tab type and not a tab's id, so the two tabs share one saved selection.
    std::string SavedSelection() { return saves.GetString("Store Type: Environment").value; }
};

TEST(StoreControllerTest, FirstRunSelectsTheFirstProductOfTheTypesFirstTabAndSavesNoSelection) {
    StoreScene scene;
    scene.controller->Init();

    // "first" is only the second entry of the asset, after "later": the default follows the order
    // of the tabs, not that of the products.
    EXPECT_EQ(scene.controller->GetSelectedProductData(TabType::Environment), &scene.Named("first"));
    EXPECT_EQ(scene.controller->SelectedTabData(), &scene.database.tabs[0]);
    EXPECT_TRUE(scene.Named("first").IsUnlocked());
    // The first tab met in the asset's product order gets its first product as a gift too.
    EXPECT_TRUE(scene.Named("later").IsUnlocked());
    // "second" is neither the first of its tab nor paid for, so it gets no gift.
    EXPECT_FALSE(scene.Named("second").IsUnlocked());
    // Enough videos watched already own the product at start; a placeholder stays locked even
    // at a cost of nothing.
    EXPECT_TRUE(scene.Named("watched").IsUnlocked());
    EXPECT_FALSE(scene.Named("dummy").IsUnlocked());
    EXPECT_TRUE(scene.saves.Get<ProductData::StoreItemSave>("Store Product:first").isUnlocked);
    // The default choice is not written to the save, although the unlock that comes with it is.
    EXPECT_EQ(scene.SavedSelection(), "");
    // "first", "second", "watched" and "dummy": the placeholder counts as a product of its tab.
    EXPECT_EQ(scene.controller->GetProducts(scene.database.tabs[0]).size(), 4u);
    EXPECT_EQ(scene.controller->PagesCount(scene.database.tabs[1]), 1);
}

TEST(StoreControllerTest, ASavedSelectionIsRestoredOnlyWhenOwnedAndOtherwiseFallsBack) {
    struct Case {
        std::string saved;
        bool owned;  // the saved product is unlocked in the save
        std::string selected;
        std::string savedAfter;
        const char* repair;  // logged, or "" for none
    };
    const Case cases[] = {
        {"second", true, "second", "second", ""},
        // Selected in the save but never bought: not the player's for free.
        {"second", false, "first", "first",
         R"(The save object "Store Type: Environment" was repaired: the selected product "second" is locked; )"
         R"(the selection is "first" now.)"},
        {"dummy", false, "first", "first",
         R"(the selected product "dummy" is a placeholder; the selection is "first")"},
        // An id this version does not sell (a newer version's, say) stays saved.
        {"removed", false, "first", "removed", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved + (c.owned ? " owned" : ""));
        StoreScene scene;
        // Both entries have to be in the save before Init, which reads them. For "removed" the
        // second one belongs to no product in the catalogue.
        scene.saves.GetString("Store Type: Environment").value = c.saved;
        scene.saves.Get<ProductData::StoreItemSave>("Store Product:" + c.saved).isUnlocked = c.owned;
        LogCapture log;
        scene.controller->Init();

        ProductData* selected = scene.controller->GetSelectedProductData(TabType::Environment);
        // An ASSERT, because the lines below dereference the pointer.
        ASSERT_EQ(selected, &scene.Named(c.selected));
        EXPECT_TRUE(selected->IsUnlocked());
        EXPECT_EQ(scene.controller->GetSelectedTemplate(0), selected->productTemplate);
        // The fallback must not unlock the refused product. "removed" is left out because Named
        // would throw for it.
        if (c.saved != c.selected && c.saved != "removed") {
            EXPECT_FALSE(scene.Named(c.saved).IsUnlocked());
        }
        EXPECT_EQ(scene.SavedSelection(), c.savedAfter);
        if (*c.repair) {
            EXPECT_TRUE(log.Contains(c.repair)) << ::testing::PrintToString(log.Errors());
        } else {
            EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
        }
    }
}

// The shipped asset ends with its placeholder; one that starts with it must not make the
// placeholder the player's skin.
TEST(StoreControllerTest, APlaceholderFirstInItsTabIsNeitherUnlockedNorSelected) {
    // The catalogue keeps pointers to these two, and the selected template is compared with
    // &meadow by address.
    ObjectTemplate rig, meadow;
    rig.name = "Rig";
    meadow.name = "MeadowSkin";
    const auto find = [&](std::string_view name) -> const ObjectTemplate* {
        return name == "Rig" ? &rig : name == "MeadowSkin" ? &meadow : nullptr;
    };
    StoreScene scene;
    // Assigned into the same member, so the controller's pointer to the database still holds; only
    // the contents change.
    scene.database = ParseStoreAsset(R"({
      "tabs": [{"uniqueId": "env", "name": "Worlds", "type": "Environment", "previewType": "Preview_3D",
                "previewTemplate": "Rig", "backgroundColor": "#3b5a7a", "productBackgroundColor": "#2a4460"}],
      "products": [
        {"uniqueId": "soon", "id": 0, "tabId": 0, "isDummy": true, "name": "Coming soon", "lockedSprite": "soon",
         "cost": 0},
        {"uniqueId": "meadow", "id": 1, "tabId": 0, "name": "Meadow", "openedSprite": "meadow",
         "lockedSprite": "locked", "productTemplate": "MeadowSkin", "purchaseType": "InGameCurrency", "cost": 50}],
      "coinsForAdsAmount": 25})",
                                     "store.json", find);
    // A save from a version that gave the placeholder away.
    scene.saves.Get<ProductData::StoreItemSave>("Store Product:soon").isUnlocked = true;
    LogCapture log;
    scene.controller->Init();

    // "soon" comes first and costs nothing, yet the selection and the free unlock pass over it to
    // "meadow", in spite of its price of 50.
    EXPECT_EQ(scene.controller->GetSelectedProductData(TabType::Environment), &scene.Named("meadow"));
    EXPECT_EQ(scene.controller->GetSelectedTemplate(TabType::Environment), &meadow);
    EXPECT_TRUE(scene.Named("meadow").IsUnlocked());
    EXPECT_FALSE(scene.Named("soon").IsUnlocked());
    EXPECT_TRUE(
        log.Contains(R"("Store Product:soon" was repaired: the placeholder "soon" is unlocked; it is locked now)"));
    // Nothing unlocks it later either.
    scene.Named("soon").SetUnlocked(true);
    EXPECT_FALSE(scene.Named("soon").IsUnlocked());
    EXPECT_FALSE(scene.controller->BuyProduct(scene.Named("soon"), true, true));
}

// Keeps the arguments of the last announcement and counts them all. `type` starts at the value the
// tests expect, so it is `calls` and `product` that prove the handler ran.
struct SelectionLog {
    int32_t calls = 0;
    TabType type = TabType::Environment;
    ProductData* product = nullptr;
    void OnSelected(TabType tab, ProductData& selected) {
        ++calls;
        type = tab;
        product = &selected;
    }
};

TEST(StoreControllerTest, SelectingAnOwnedProductPersistsItAndAnnouncesItOnce) {
    StoreScene scene;
    scene.controller->Init();
    SelectionLog log;
    // Kept in a variable so that the same delegate can be taken off again. It holds the address of
    // `log`, which is destroyed before the scene.
    const auto handler = StoreController::ProductDelegate::Bind<&SelectionLog::OnSelected>(&log);
    scene.controller->OnProductSelected += handler;
    // Owned since Init as its tab's gift. It is in the other tab but of the same type, so it
    // replaces "first" as the selection.
    ProductData& later = scene.Named("later");

    const bool selected = scene.controller->SelectProduct(later);
    scene.controller->OnProductSelected -= handler;

    EXPECT_TRUE(selected);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.type, TabType::Environment);
    EXPECT_EQ(log.product, &later);
    EXPECT_EQ(scene.controller->GetSelectedProductData(TabType::Environment), &later);
    EXPECT_EQ(scene.SavedSelection(), "later");
}

TEST(StoreControllerTest, ALockedOrDummyProductIsNeverSelected) {
    // The dummy costs nothing and is still refused: it only holds a place.
    for (const char* id : {"second", "dummy"}) {
        SCOPED_TRACE(id);
        StoreScene scene;
        scene.controller->Init();
        SelectionLog log;
        const auto handler = StoreController::ProductDelegate::Bind<&SelectionLog::OnSelected>(&log);
        scene.controller->OnProductSelected += handler;

        const bool selected = scene.controller->SelectProduct(scene.Named(id));
        scene.controller->OnProductSelected -= handler;

        EXPECT_FALSE(selected);
        EXPECT_EQ(log.calls, 0);
        EXPECT_EQ(scene.controller->GetSelectedProductData(TabType::Environment), &scene.Named("first"));
        // Still unsaved: a refused selection leaves the save as Init left it.
        EXPECT_EQ(scene.SavedSelection(), "");
    }
}

TEST(StoreControllerTest, BuyingWithCoinsNeedsTheWholeCostAndSelectsWhatWasBought) {
    struct Case {
        int32_t balance;
        bool bought;
        int32_t balanceAfter;
    };
    // At a cost of 5, a balance of 5 buys and leaves 0, while 4 is one short and stays at 4.
    for (const Case& c : {Case{5, true, 0}, Case{4, false, 4}}) {
        SCOPED_TRACE(c.balance);
        StoreScene scene;
        scene.controller->Init();
        ProductData& second = scene.Named("second");
        // Changed after Init, so the purchase has to use the product's current cost.
        second.cost = 5;
        CurrencyStore::Set(scene.engine, CurrencyType::Coins, c.balance);

        EXPECT_EQ(scene.controller->BuyProduct(second, true, false), c.bought);
        EXPECT_EQ(CurrencyStore::Get(scene.engine, CurrencyType::Coins), c.balanceAfter);
        EXPECT_EQ(second.IsUnlocked(), c.bought);
        // When the purchase is refused, the selection must be something other than "second".
        EXPECT_EQ(scene.controller->GetSelectedProductData(TabType::Environment) == &second, c.bought);
    }
}

TEST(StoreControllerTest, TheRandomLockedProductIsTheOnlyLockedOneOrNone) {
    StoreScene scene;
    scene.controller->Init();
    // After Init "second" and "dummy" are the locked ones, and the placeholder must not be drawn.
    // Were it drawn half the time, twenty draws would miss it about once in a million runs.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scene.controller->GetRandomLockedProduct(), &scene.Named("second"));
    scene.Named("second").SetUnlocked(true);
    EXPECT_EQ(scene.controller->GetRandomLockedProduct(), nullptr);
}

TEST(StoreControllerTest, AGoneControllerLeavesNoSelectionBehind) {
    StoreScene scene;
    scene.controller->Init();
    ASSERT_NE(scene.controller->GetSelectedProductData(TabType::Environment), nullptr);
    scene.engine.Destroy(scene.controller->GetSceneObject());
    // Find is asked only after one frame has run since Destroy. `scene.controller` still holds the
    // old address and must not be used from here on.
    scene.engine.Step(1.0f / 60.0f);

    EXPECT_EQ(StoreController::Find(scene.engine), nullptr);
    // The scene's next controller starts from nothing.
    Engine::BuildScope build(scene.engine);
    // Given no database and no Init, so a selection or tab found on it could only have been
    // carried over from the destroyed controller.
    StoreController& next = scene.engine.CreateObject("Store").AddComponent<StoreController>();
    build.Close();
    EXPECT_EQ(StoreController::Find(scene.engine), &next);
    EXPECT_EQ(next.GetSelectedProductData(TabType::Environment), nullptr);
    EXPECT_EQ(next.SelectedTabData(), nullptr);
}

}  // namespace
}  // namespace Kelvane::Store
