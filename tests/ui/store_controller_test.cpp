// The store's start-up choices, its selection and its purchases with coins, over a small
// catalogue: two tabs of the same type whose products come in the asset in an order that is not
// the order of the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save_store/save_store.h"
#include "store/store_controller.h"

namespace Kelvane::Store {
namespace {

// The cost defaults to 1 and not 0, because a product that costs nothing is owned from the start
// and could not play the locked one.
ProductData Product(std::string id, int32_t tabId, int32_t cost = 1) {
    ProductData product;
    product.uniqueId = std::move(id);
    // The name is copied from the field, since the parameter has been moved from on the line
    // above.
    product.name = product.uniqueId;
    product.tabId = tabId;
    product.cost = cost;
    return product;
}

// Builds an engine with a store controller and a currency store over the small catalogue. It does
// not call StoreController::Init: each test does so itself and can first change the save that Init
// reads.
struct StoreScene {
    Engine engine;
    // This reference is taken from the engine, so the engine has to be declared before it.
    SaveStore& saves = SaveStore::Of(engine);
    StoreDatabase database;
    StoreController* controller = nullptr;

    StoreScene() {
        // Neither tab sets a type, so both share the default one, which the tests ask for as
        // TabType::Environment.
        database.tabs = {TabData{.uniqueId = "main", .name = "Skins"}, TabData{.uniqueId = "extra", .name = "More"}};
        // "later" belongs to the second tab but comes first in the asset.
        database.products = {Product("later", 1), Product("first", 0), Product("second", 0), Product("watched", 0, 2),
                             Product("dummy", 0, 0)};
        // The two indices follow the order of the list above: 3 is "watched" and 4 is "dummy".
        // Adding a product before them means changing these lines too.
        database.products[3].purchaseType = ProductData::PurchaseType::RewardedVideo;
        database.products[4].isDummy = true;
        // Two videos watched against a cost of 2 meet the price exactly. The count is saved before
        // Init, which then finds the product paid for.
        saves.Get<ProductData::StoreItemSave>("Store Product:watched").rewardedVideoWatchedAmount = 2;

        SceneObject& object = engine.CreateObject("Store");
        // Both components are added and the catalogue is assigned while the scope is open; the
        // currency store is initialised after it has closed.
        Engine::BuildScope build(engine);
        controller = &object.AddComponent<StoreController>();
        controller->database = &database;
        CurrencyStore& coins = object.AddComponent<CurrencyStore>();
        build.Close();
        coins.Init();
    }

    // Returns the product inside the catalogue, not a copy, so tests can compare addresses and
    // change it in place. The reference holds while the products vector is not resized. An unknown
    // id throws, so a mistyped one fails the test at once.
    ProductData& Named(const std::string& id) {
        for (ProductData& product : database.products)
            if (product.uniqueId == id) return product;
        throw std::out_of_range(id);
    }
    // The selection is saved per tab type, not per tab, under a key that ends in the type's name.
    // With nothing selected by hand it reads as an empty string.
    std::string SavedSelection() { return saves.GetString("Store Type: Environment").value; }
};

TEST(StoreControllerTest, FirstRunSelectsTheFirstProductOfTheTypesFirstTabAndSavesNoSelection) {
    StoreScene scene;
    StoreController::Init();

    // "later" is first in the products list, but its tab is second; the selection goes by the
    // order of the tabs and so falls on "first".
    EXPECT_EQ(StoreController::GetSelectedProductData(TabType::Environment), &scene.Named("first"));
    EXPECT_EQ(StoreController::SelectedTabData(), &scene.database.tabs[0]);
    EXPECT_TRUE(scene.Named("first").IsUnlocked());
    // The first tab met in the asset's product order gets its first product as a gift too.
    EXPECT_TRUE(scene.Named("later").IsUnlocked());
    // "second" costs 1 coin and is not the first product of its tab, which leaves it as the one
    // locked product in the catalogue. Other tests rely on that.
    EXPECT_FALSE(scene.Named("second").IsUnlocked());
    // Enough videos watched already, and a cost of nothing, own the product at start.
    EXPECT_TRUE(scene.Named("watched").IsUnlocked());
    EXPECT_TRUE(scene.Named("dummy").IsUnlocked());
    // The gift is written to the save although the selection is not: the unlock and the choice are
    // stored apart.
    EXPECT_TRUE(scene.saves.Get<ProductData::StoreItemSave>("Store Product:first").isUnlocked);
    EXPECT_EQ(scene.SavedSelection(), "");
    // The first tab holds "first", "second", "watched" and "dummy", so a dummy counts as a product
    // of its tab.
    EXPECT_EQ(StoreController::GetProducts(scene.database.tabs[0]).size(), 4u);
    EXPECT_EQ(StoreController::PagesCount(scene.database.tabs[1]), 1);
}

TEST(StoreControllerTest, ASavedSelectionIsRestoredAndUnlockedAndAnUnknownOneFallsBack) {
    struct Case {
        std::string saved;
        std::string selected;
    };
    // "second" is locked on a first run, so restoring it also has to unlock it. "removed" is in no
    // tab, and the choice falls to the product that a first run would pick.
    for (const Case& c : {Case{"second", "second"}, Case{"removed", "first"}}) {
        SCOPED_TRACE(c.saved);
        StoreScene scene;
        // The save must be written before Init, which is where the selection is restored.
        scene.saves.GetString("Store Type: Environment").value = c.saved;
        StoreController::Init();

        ProductData* selected = StoreController::GetSelectedProductData(TabType::Environment);
        ASSERT_EQ(selected, &scene.Named(c.selected));
        EXPECT_TRUE(selected->IsUnlocked());
        EXPECT_EQ(StoreController::GetSelectedTemplate(0), selected->productTemplate);
        // The fallback leaves the save as it was.
        EXPECT_EQ(scene.SavedSelection(), c.saved);
    }
}

// Records the announcements it receives. The count tells one call from several, and the product is
// kept as an address so that a test can check it is the catalogue's own object.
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
    StoreController::Init();
    SelectionLog log;
    // The handler is kept in a variable because the same one is needed to take it off again.
    const auto handler = StoreController::ProductDelegate::Bind<&SelectionLog::OnSelected>(&log);
    StoreController::OnProductSelected += handler;
    // "later" is owned from the start as its tab's gift, so it can be selected without a purchase.
    ProductData& later = scene.Named("later");

    const bool selected = StoreController::SelectProduct(later);
    // The event is static and outlives the test, while the handler points at a log on this stack.
    // Left in place, it would be called on a dead object by a later test.
    StoreController::OnProductSelected -= handler;

    EXPECT_TRUE(selected);
    EXPECT_EQ(log.calls, 1);
    EXPECT_EQ(log.type, TabType::Environment);
    EXPECT_EQ(log.product, &later);
    EXPECT_EQ(StoreController::GetSelectedProductData(TabType::Environment), &later);
    EXPECT_EQ(scene.SavedSelection(), "later");
}

TEST(StoreControllerTest, ALockedOrDummyProductIsNeverSelected) {
    // The dummy is owned (it costs nothing) and still refused: it only holds a place.
    for (const char* id : {"second", "dummy"}) {
        SCOPED_TRACE(id);
        StoreScene scene;
        StoreController::Init();
        SelectionLog log;
        const auto handler = StoreController::ProductDelegate::Bind<&SelectionLog::OnSelected>(&log);
        StoreController::OnProductSelected += handler;

        const bool selected = StoreController::SelectProduct(scene.Named(id));
        StoreController::OnProductSelected -= handler;

        // A refusal has to leave no trace: no announcement, the selection still on "first" and
        // nothing written to the save.
        EXPECT_FALSE(selected);
        EXPECT_EQ(log.calls, 0);
        EXPECT_EQ(StoreController::GetSelectedProductData(TabType::Environment), &scene.Named("first"));
        EXPECT_EQ(scene.SavedSelection(), "");
    }
}

TEST(StoreControllerTest, BuyingWithCoinsNeedsTheWholeCostAndSelectsWhatWasBought) {
    struct Case {
        int32_t balance;
        bool bought;
        int32_t balanceAfter;
    };
    // With a cost of 5, a balance of 5 buys the product and leaves 0, while a balance of 4 is one
    // short and stays 4.
    for (const Case& c : {Case{5, true, 0}, Case{4, false, 4}}) {
        SCOPED_TRACE(c.balance);
        StoreScene scene;
        StoreController::Init();
        ProductData& second = scene.Named("second");
        // The price is raised after Init on the catalogue's own product, and the purchase below
        // reads it from there.
        second.cost = 5;
        CurrencyStore::Set(CurrencyType::Coins, c.balance);

        EXPECT_EQ(StoreController::BuyProduct(second, true, false), c.bought);
        EXPECT_EQ(CurrencyStore::Get(CurrencyType::Coins), c.balanceAfter);
        EXPECT_EQ(second.IsUnlocked(), c.bought);
        // The comparison must equal the outcome: a purchase moves the selection to the product,
        // and a refused one leaves it elsewhere.
        EXPECT_EQ(StoreController::GetSelectedProductData(TabType::Environment) == &second, c.bought);
    }
}

TEST(StoreControllerTest, TheRandomLockedProductIsTheOnlyLockedOneOrNone) {
    StoreScene scene;
    StoreController::Init();
    // The pick is random, so a single draw could be right by luck; twenty draws make a wrong
    // candidate likely to show up.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(StoreController::GetRandomLockedProduct(), &scene.Named("second"));
    scene.Named("second").SetUnlocked(true);
    // Once the last locked product is unlocked there is nothing to draw from, and callers get
    // null.
    EXPECT_EQ(StoreController::GetRandomLockedProduct(), nullptr);
}

TEST(StoreControllerTest, AGoneControllerLeavesNoSelectionBehind) {
    {
        StoreScene scene;
        StoreController::Init();
        // Makes sure that there was a selection before the scene ends; without it the null checks
        // below would prove nothing.
        ASSERT_NE(StoreController::GetSelectedProductData(TabType::Environment), nullptr);
    }
    // The closing brace destroys the engine and the controller with it. The static calls below are
    // still valid without a controller and answer null.
    EXPECT_EQ(StoreController::instance, nullptr);
    EXPECT_EQ(StoreController::GetSelectedProductData(TabType::Environment), nullptr);
    EXPECT_EQ(StoreController::SelectedTabData(), nullptr);
}

}  // namespace
}  // namespace Kelvane::Store
