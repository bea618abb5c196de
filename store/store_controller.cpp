/*
 * Runs the store of a scene: it decides which product of each tab type is owned and selected,
 * sells products for currency or watched videos, and answers queries about tabs and products. Init
 * has to come first, because it binds the save objects and fills `products` and
 * `selectedProducts`, which the lookups read. Purchases flow from BuyProduct, directly or through
 * a later video answer, into SelectProduct, which writes the selection to the save, refreshes the
 * store screen and tells the listeners. Products and tabs are handled as pointers into the
 * database, so its lists must not be reallocated while the controller uses them.
 */
#include "store/store_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_instances.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/page_controller.h"
#include "store/store_screen.h"

namespace Kelvane::Store {

namespace {

// The first product that can be owned: placeholders are shown, never given or selected.
ProductData* FirstRealProduct(const std::vector<ProductData*>& products) {
    const auto it = std::find_if(products.begin(), products.end(), [](ProductData* p) { return !p->IsDummy(); });
    // Null when the list is empty or holds placeholders only; both callers handle that case.
    return it == products.end() ? nullptr : *it;
}

}  // namespace

StoreController& StoreController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<StoreController>("StoreController");
}

StoreController* StoreController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<StoreController>(); }

void StoreController::Awake() { SceneInstances::Of(GetEngine()).Register(*this); }

// From here on Find no longer yields this controller, so a video answer that arrives late ends
// without touching it.
void StoreController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

// For paths that cannot go on without a database. TabsCount and CoinsForAdsAmount answer 0
// instead, and Init logs an error.
StoreDatabase& StoreController::RequireDatabase() const {
    if (!database) throw std::logic_error("StoreController: no store database in the scene");
    return *database;
}

// (The defaults that Init unlocks again at every start are not progress.)
void StoreController::MarkSaveChanged() { SaveStore::Of(GetEngine()).MarkChanged(); }

int32_t StoreController::TabsCount() const { return database ? int32_t(database->tabs.size()) : 0; }

int32_t StoreController::CoinsForAdsAmount() const { return database ? database->coinsForAdsAmount : 0; }

void StoreController::Init() {
    if (!database) {
        Debug::LogError("[Store Module] StoreController::Init: no store controller with a database in the scene");
        return;
    }
    // The order matters: both steps below walk `products`, and the defaults must be unlocked
    // before selections are checked, or a saved selection of a default product could be taken for
    // a locked one and reported as a repair.
    products = database->Init(SaveStore::Of(GetEngine()));
    InitDefaultProducts();
    InitSelectedProducts();
    selectedTabData = database->tabs.empty() ? nullptr : &database->tabs.front();
}

// Unlocks one product per tab type, not per tab. With two tabs of one type, the first holding only
// placeholders, the second tab's first real product is unlocked; a third tab of that type is then
// skipped through `met`.
void StoreController::InitDefaultProducts() {
    std::vector<TabType> met;
    for (TabProducts& entry : products) {
        const TabType type = entry.tab->type;
        if (std::find(met.begin(), met.end(), type) != met.end()) continue;
        ProductData* first = FirstRealProduct(entry.products);
        if (!first) continue;  // only placeholders: the type's next tab gives its first product
        met.push_back(type);
        first->SetUnlocked(true);
    }
}

// Settles one selection per tab type. A saved id that names an owned, real product is kept;
// otherwise the type's first real product is unlocked and selected. The save is rewritten only
// when the saved id names a product that is locked or a placeholder.
void StoreController::InitSelectedProducts() {
    StoreDatabase& catalogue = *database;
    SaveStore& saves = SaveStore::Of(GetEngine());
    selectedProducts.clear();
    for (TabType type : catalogue.TabTypes()) {
        const std::string& savedId = catalogue[type];
        ProductData* saved = nullptr;
        ProductData* fallback = nullptr;  // the first real product of the type's tabs, in tab order
        for (TabData& tab : catalogue.tabs) {
            if (tab.type != type) continue;
            TabProducts* entry = FindTab(tab);
            if (!entry) continue;
            if (!fallback) fallback = FirstRealProduct(entry->products);
            // A selection never written holds no id, and names no product.
            for (ProductData* product : entry->products)
                if (!saved && !savedId.empty() && product->uniqueId == savedId) saved = product;
        }
        if (saved && saved->IsUnlocked() && !saved->IsDummy()) {
            selectedProducts[type] = saved;
            continue;
        }
        // Without a real product the type gets no entry, and GetSelectedProductData returns null
        // for it.
        if (!fallback) continue;
        // The first product is the player's from the start.
        fallback->SetUnlocked(true);
        selectedProducts[type] = fallback;
        if (!saved) continue;  // an id this version does not sell stays saved until the player selects
        // A product the player does not own is never selected for free: the save is repaired.
        saves.ReportRepair(StoreDatabase::SelectionKey(type), "the selected product \"" + savedId + "\" is " +
                                                                  (saved->IsDummy() ? "a placeholder" : "locked") +
                                                                  "; the selection is \"" + fallback->uniqueId +
                                                                  "\" now");
        // Comes after the report, since `savedId` is still needed there and may refer to the very
        // text this call replaces.
        catalogue.SetSelected(type, fallback->uniqueId);
    }
}

// The const overload does the search. Casting the const away is valid because this overload runs
// on a non-const controller, whose entries are not const either.
TabProducts* StoreController::FindTab(const TabData& tab) {
    return const_cast<TabProducts*>(std::as_const(*this).FindTab(tab));
}

const TabProducts* StoreController::FindTab(const TabData& tab) const {
    // Tabs are matched by address, so the argument must be the database's own TabData; a copy with
    // equal fields finds nothing.
    for (const TabProducts& entry : products)
        if (entry.tab == &tab) return &entry;
    return nullptr;
}

void StoreController::OpenStore() {
    PageController* pages = PageController::Find(GetEngine());
    if (!storeUI || !pages) {
        Debug::LogError("[Store Module] The store page is not in the scene: the store cannot open");
        return;
    }
    storeUI->InitTabs(TabData::SimpleTabDelegate::Bind<&StoreController::OnTabClicked>(this));
    pages->Show(storeUI->Page());
}

void StoreController::OnTabClicked(TabData& data) {
    selectedTabData = &data;
    if (storeUI) storeUI->SetSelectedTab(data);
}

bool StoreController::SelectProduct(ProductData& product) {
    // Dummies are placeholders: shown, never selected, even when an author left one unlocked.
    if (!product.IsUnlocked() || product.IsDummy()) return false;
    StoreDatabase& catalogue = RequireDatabase();
    // The selection is kept per type, so tabs of the same type share one: selecting in one
    // replaces the choice made in the other.
    const TabType type = catalogue.tabs.at(size_t(product.tabId)).type;
    catalogue.SetSelected(type, product.uniqueId);
    MarkSaveChanged();
    // Set before the screen refresh and the event, so that code reacting to either already reads
    // the new selection from GetSelectedProductData.
    selectedProducts[type] = &product;
    if (storeUI) storeUI->InitStoreUI();
    OnProductSelected.Invoke(type, product);
    return true;
}

// True means the product was obtained or selected during this call. An owned product is selected
// whatever `select` says, and nothing is charged for it.
bool StoreController::BuyProduct(ProductData& product, bool select, bool free) {
    if (product.IsDummy()) return false;
    if (product.IsUnlocked()) return SelectProduct(product);
    if (free) {
        product.SetUnlocked(true);
        MarkSaveChanged();
        if (select) SelectProduct(product);
        return true;
    }
    if (product.PurchType() == ProductData::PurchaseType::InGameCurrency) {
        // Checked before anything changes, so a refusal leaves both the balance and the product as
        // they were.
        if (!CurrencyStore::HasAmount(GetEngine(), product.GetCurrency(), product.Cost())) return false;
        CurrencyStore::Subtract(GetEngine(), product.GetCurrency(), product.Cost());
        product.SetUnlocked(true);
        MarkSaveChanged();
        if (select) SelectProduct(product);
        return true;
    }
    // The answer comes on a later frame: the scene's store and product by id, so that a store gone
    // meanwhile is not touched. (The ads manager goes with the engine, and its answers with it.)
    Engine& engine = GetEngine();
    AdsManager::Of(engine).ShowRewardedVideo(
        [&engine, uniqueId = product.uniqueId, select](bool rewarded) {
            StoreController* store = Find(engine);
            if (!rewarded || !store || !store->database) return;
            for (ProductData& candidate : store->database->products)
                if (candidate.uniqueId == uniqueId) return store->OnProductVideoResult(candidate, select, rewarded);
        },
        true);
    // No purchase has been completed through this return value; the outcome reaches
    // OnProductVideoResult instead.
    return false;
}

void StoreController::OnProductVideoResult(ProductData& product, bool select, bool rewarded) {
    if (!rewarded) return;
    product.SetRewardedVideoWatchedAmount(product.RewardedVideoWatchedAmount() + 1);
    MarkSaveChanged();
    // With a cost of 3, a count going from 1 to 2 is only saved, and the step to 3 unlocks. The
    // unlock must precede SelectProduct, which refuses a locked product.
    if (product.RewardedVideoWatchedAmount() >= product.Cost()) {
        product.SetUnlocked(true);
        if (select) SelectProduct(product);
    }
    // A partly watched product shows its new count.
    if (storeUI) storeUI->InitStoreUI();
}

ProductData* StoreController::GetSelectedProductData(TabType tabType) const {
    const auto it = selectedProducts.find(tabType);
    return it == selectedProducts.end() ? nullptr : it->second;
}

ProductData* StoreController::GetSelectedProductData(const TabData& tabData) const {
    return GetSelectedProductData(tabData.type);
}

ProductData* StoreController::GetSelectedProductData(int32_t tabId) const {
    return GetSelectedProductData(GetTab(tabId));
}

const ObjectTemplate* StoreController::GetSelectedTemplate(TabType type) const {
    const ProductData* product = GetSelectedProductData(type);
    return product ? product->productTemplate : nullptr;
}

const ObjectTemplate* StoreController::GetSelectedTemplate(int32_t tabId) const {
    return GetSelectedTemplate(GetTab(tabId).type);
}

const ObjectTemplate* StoreController::GetSelectedTemplate(const TabData& tabData) const {
    return GetSelectedTemplate(tabData.type);
}

// A negative id turns into a huge index, so `at` throws std::out_of_range for it just as for an id
// past the last tab.
TabData& StoreController::GetTab(int32_t tabId) const { return RequireDatabase().tabs.at(size_t(tabId)); }

// The reference points into `products`, which Init replaces, so it must not be kept across another
// Init. PagesCount answers 0 for a tab without an entry, where this throws.
std::vector<ProductData*>& StoreController::GetProducts(const TabData& tab) {
    TabProducts* entry = FindTab(tab);
    if (!entry) throw std::out_of_range("StoreController: the tab " + tab.name + " owns no products");
    return entry->products;
}

int32_t StoreController::PagesCount(const TabData& tab) const {
    const TabProducts* entry = FindTab(tab);
    return entry ? int32_t(entry->products.size()) : 0;
}

// Draws a tab first and then a product in it, dropping each failed draw, so the search ends and
// finds a locked real product if one exists. The odds are even per tab, not per product: with 1
// candidate in one tab and 9 in another, the single one comes up half the time.
ProductData* StoreController::GetRandomLockedProduct() {
    if (!database) return nullptr;
    Random& random = GetEngine().GetRandom();
    std::vector<TabData*> tabsLeft;
    for (TabData& tab : database->tabs) tabsLeft.push_back(&tab);
    while (!tabsLeft.empty()) {
        const int32_t pick = random.Range(0, int32_t(tabsLeft.size()));
        TabData* tab = tabsLeft[size_t(pick)];
        tabsLeft.erase(tabsLeft.begin() + pick);
        const TabProducts* entry = FindTab(*tab);
        if (!entry) continue;
        // A copy, because the draws erase from it and the tab's own list must stay whole.
        std::vector<ProductData*> productsLeft = entry->products;
        while (!productsLeft.empty()) {
            const int32_t index = random.Range(0, int32_t(productsLeft.size()));
            ProductData* product = productsLeft[size_t(index)];
            productsLeft.erase(productsLeft.begin() + index);
            if (!product->IsUnlocked() && !product->IsDummy()) return product;
        }
    }
    return nullptr;
}

ProductData* StoreController::GetRandomProduct(TabType tab) {
    const auto position = size_t(tab);
    if (!database || position >= database->tabs.size()) return nullptr;
    const TabProducts* entry = FindTab(database->tabs[position]);
    if (!entry || entry->products.empty()) return nullptr;
    // Owned products and placeholders take part in this draw, unlike in GetRandomLockedProduct.
    const int32_t pick = GetEngine().GetRandom().Range(0, int32_t(entry->products.size()));
    return entry->products[size_t(pick)];
}

}  // namespace Kelvane::Store
