#include "store/store_controller.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/currency/currency_store.h"
#include "platform/framework/save_store/save_store.h"
#include "platform/framework/ui/page_controller.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Store {

namespace {

StoreDatabase& RequireDatabase() {
    if (!StoreController::instance || !StoreController::instance->database)
        throw std::logic_error("StoreController: no store controller with a database in the scene");
    return *StoreController::instance->database;
}

// A purchase, a selection and a counted video are progress the player would miss: the save store
// writes them at the end of the frame. (The defaults that Init unlocks again at every start are not.)
void MarkSaveChanged() {
    if (StoreController::instance) SaveStore::Of(StoreController::instance->GetEngine()).MarkChanged();
}

// The first product that can be owned: placeholders are shown, never given or selected.
ProductData* FirstRealProduct(const std::vector<ProductData*>& products) {
    const auto it = std::find_if(products.begin(), products.end(), [](ProductData* p) { return !p->IsDummy(); });
    return it == products.end() ? nullptr : *it;
}

}  // namespace

StoreController::~StoreController() { Forget(this); }

void StoreController::Awake() { instance = this; }

void StoreController::OnDestroy() { Forget(this); }

// The static state points into this controller's database: the next scene must not see it.
void StoreController::Forget(const StoreController* controller) {
    if (instance != controller) return;
    instance = nullptr;
    products.clear();
    selectedProducts.clear();
    selectedTabData = nullptr;
    storeUI = nullptr;
}

StoreDatabase* StoreController::Database() { return instance ? instance->database : nullptr; }

int32_t StoreController::TabsCount() {
    const StoreDatabase* database = Database();
    return database ? int32_t(database->tabs.size()) : 0;
}

int32_t StoreController::CoinsForAdsAmount() {
    const StoreDatabase* database = Database();
    return database ? database->coinsForAdsAmount : 0;
}

void StoreController::Init() {
    if (!Database()) {
        Debug::LogError("[Store Module] StoreController::Init: no store controller with a database in the scene");
        return;
    }
    StoreDatabase& database = *instance->database;
    products = database.Init(SaveStore::Of(instance->GetEngine()));
    // Asked quietly: a scene without the store screen still has a working store.
    storeUI = PageController::instance ? PageController::instance->FindPage<UIStorePage>() : nullptr;
    InitDefaultProducts();
    InitSelectedProducts();
    selectedTabData = database.tabs.empty() ? nullptr : &database.tabs.front();
}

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

void StoreController::InitSelectedProducts() {
    StoreDatabase& database = *instance->database;
    SaveStore& saves = SaveStore::Of(instance->GetEngine());
    selectedProducts.clear();
    for (TabType type : database.TabTypes()) {
        const std::string& savedId = database[type];
        ProductData* saved = nullptr;
        ProductData* fallback = nullptr;  // the first real product of the type's tabs, in tab order
        for (TabData& tab : database.tabs) {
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
        database.SetSelected(type, fallback->uniqueId);
    }
}

TabProducts* StoreController::FindTab(const TabData& tab) {
    for (TabProducts& entry : products)
        if (entry.tab == &tab) return &entry;
    return nullptr;
}

void StoreController::OpenStore() {
    if (!storeUI || !PageController::instance) {
        Debug::LogError("[Store Module] The store page is not in the scene: the store cannot open");
        return;
    }
    storeUI->InitTabs(TabData::SimpleTabDelegate::Bind<&StoreController::OnTabClicked>());
    PageController::instance->Show(*storeUI);
}

void StoreController::OnTabClicked(TabData& data) {
    selectedTabData = &data;
    if (storeUI) storeUI->SetSelectedTab(data);
}

bool StoreController::SelectProduct(ProductData& product) {
    // Dummies are placeholders: shown, never selected, even when an author left one unlocked.
    if (!product.IsUnlocked() || product.IsDummy()) return false;
    StoreDatabase& database = RequireDatabase();
    const TabType type = database.tabs.at(size_t(product.tabId)).type;
    database.SetSelected(type, product.uniqueId);
    MarkSaveChanged();
    selectedProducts[type] = &product;
    if (storeUI) storeUI->InitStoreUI();
    OnProductSelected.Invoke(type, product);
    return true;
}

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
        if (!CurrencyStore::HasAmount(product.GetCurrency(), product.Cost())) return false;
        CurrencyStore::Subtract(product.GetCurrency(), product.Cost());
        product.SetUnlocked(true);
        MarkSaveChanged();
        if (select) SelectProduct(product);
        return true;
    }
    if (!instance) return false;
    // The answer comes on a later frame: by id, so that a store gone meanwhile is not touched.
    AdsManager::Of(instance->GetEngine())
        .ShowRewardedVideo(
            [uniqueId = product.uniqueId, select](bool rewarded) {
                if (!rewarded || !Database()) return;
                for (ProductData& candidate : Database()->products)
                    if (candidate.uniqueId == uniqueId) return OnProductVideoResult(candidate, select, rewarded);
            },
            true);
    return false;
}

void StoreController::OnProductVideoResult(ProductData& product, bool select, bool rewarded) {
    if (!rewarded) return;
    product.SetRewardedVideoWatchedAmount(product.RewardedVideoWatchedAmount() + 1);
    MarkSaveChanged();
    if (product.RewardedVideoWatchedAmount() >= product.Cost()) {
        product.SetUnlocked(true);
        if (select) SelectProduct(product);
    }
    // A partly watched product shows its new count.
    if (storeUI) storeUI->InitStoreUI();
}

ProductData* StoreController::GetSelectedProductData(TabType tabType) {
    const auto it = selectedProducts.find(tabType);
    return it == selectedProducts.end() ? nullptr : it->second;
}

ProductData* StoreController::GetSelectedProductData(const TabData& tabData) {
    return GetSelectedProductData(tabData.type);
}

ProductData* StoreController::GetSelectedProductData(int32_t tabId) { return GetSelectedProductData(GetTab(tabId)); }

const ObjectTemplate* StoreController::GetSelectedTemplate(TabType type) {
    const ProductData* product = GetSelectedProductData(type);
    return product ? product->productTemplate : nullptr;
}

const ObjectTemplate* StoreController::GetSelectedTemplate(int32_t tabId) {
    return GetSelectedTemplate(GetTab(tabId).type);
}

const ObjectTemplate* StoreController::GetSelectedTemplate(const TabData& tabData) {
    return GetSelectedTemplate(tabData.type);
}

TabData& StoreController::GetTab(int32_t tabId) { return RequireDatabase().tabs.at(size_t(tabId)); }

std::vector<ProductData*>& StoreController::GetProducts(const TabData& tab) {
    TabProducts* entry = FindTab(tab);
    if (!entry) throw std::out_of_range("StoreController: the tab " + tab.name + " owns no products");
    return entry->products;
}

int32_t StoreController::PagesCount(const TabData& tab) {
    const TabProducts* entry = FindTab(tab);
    return entry ? int32_t(entry->products.size()) : 0;
}

ProductData* StoreController::GetRandomLockedProduct() {
    StoreDatabase* database = Database();
    if (!database) return nullptr;
    Random& random = instance->GetEngine().GetRandom();
    std::vector<TabData*> tabsLeft;
    for (TabData& tab : database->tabs) tabsLeft.push_back(&tab);
    while (!tabsLeft.empty()) {
        const int32_t pick = random.Range(0, int32_t(tabsLeft.size()));
        TabData* tab = tabsLeft[size_t(pick)];
        tabsLeft.erase(tabsLeft.begin() + pick);
        const TabProducts* entry = FindTab(*tab);
        if (!entry) continue;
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
    StoreDatabase* database = Database();
    const auto position = size_t(tab);
    if (!database || position >= database->tabs.size()) return nullptr;
    const TabProducts* entry = FindTab(database->tabs[position]);
    if (!entry || entry->products.empty()) return nullptr;
    const int32_t pick = instance->GetEngine().GetRandom().Range(0, int32_t(entry->products.size()));
    return entry->products[size_t(pick)];
}

}  // namespace Kelvane::Store
