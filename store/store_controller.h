#pragma once
// The store's facade: initialises the store when the scene starts, answers which product is
// selected per tab type, buys and selects products and opens the store screen. All but the
// asset reference is static, reached through the scene's one controller.
//
//   StoreController::Init();                                   // when the scene starts
//   ProductData* skin = StoreController::GetSelectedProductData(TabType::Environment);
//   StoreController::OnProductSelected += ProductDelegate::Bind<&Board::OnSkinSelected>(this);
#include <cstdint>
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/delegate.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/object_template.h"
#include "store/product_data.h"
#include "store/store_database.h"
#include "store/tab_data.h"
#include "store/tab_type.h"

namespace Kelvane::Store {

class UIStorePage;

class StoreController : public Component {
public:
    using ProductDelegate = Delegate<void(TabType, ProductData&)>;

    static inline StoreController* instance = nullptr;

    // Set in the scene.
    StoreDatabase* database = nullptr;

    // Raised after every successful selection, with the product's tab type.
    static inline StaticEvent<TabType, ProductData&> OnProductSelected;
    // The store screen, fetched from the page controller by Init; nullptr without one (the
    // store then works without a screen and cannot open).
    static inline UIStorePage* storeUI = nullptr;

    ~StoreController() override;

    static StoreDatabase* Database();
    static int32_t TabsCount();
    static int32_t CoinsForAdsAmount();
    // The tab the store screen shows; tabs[0] after Init.
    static TabData* SelectedTabData() { return selectedTabData; }
    static void SetSelectedTabData(TabData* tab) { selectedTabData = tab; }

    // Needs the controller and its database (an error is logged and nothing happens without
    // them) and the save store. Unlocks the first product of each tab type that is not a dummy
    // and restores the saved selection, falling back to that first product: a saved selection of
    // a product the player does not own (or of a dummy) is repaired to it, one of an id the
    // asset does not hold is left saved as it is.
    static void Init();
    // Binds the screen's tab buttons to OnTabClicked (again at every opening) and shows it.
    static void OpenStore();
    // Records the tab, which the store reopens on, and shows it.
    static void OnTabClicked(TabData& data);

    // False for a locked product (dummies are never unlocked); otherwise persists and records
    // the selection, rebuilds the store screen and raises OnProductSelected.
    static bool SelectProduct(ProductData& product);
    // Whether the product became owned during the call: unlocked products are selected,
    // `free` ones unlocked, coin products paid for; a rewarded-video product always answers
    // false and counts the video when the ads manager reports it watched.
    static bool BuyProduct(ProductData& product, bool select, bool free);

    // nullptr before Init, or for a type without tabs.
    static ProductData* GetSelectedProductData(TabType tabType);
    static ProductData* GetSelectedProductData(const TabData& tabData);
    static ProductData* GetSelectedProductData(int32_t tabId);
    // The selected product's own template (not its preview's).
    static const ObjectTemplate* GetSelectedTemplate(TabType type);
    static const ObjectTemplate* GetSelectedTemplate(int32_t tabId);
    static const ObjectTemplate* GetSelectedTemplate(const TabData& tabData);

    static TabData& GetTab(int32_t tabId);
    // The tab's live list. Every tab of the asset owns a product; asking for one that owns
    // none is std::out_of_range.
    static std::vector<ProductData*>& GetProducts(const TabData& tab);
    static int32_t PagesCount(const TabData& tab);
    // A product neither unlocked nor a dummy, tabs and products visited in random order;
    // nullptr when there is none.
    static ProductData* GetRandomLockedProduct();
    // Any product of the tab at the position of the type's value (dummies included).
    static ProductData* GetRandomProduct(TabType tab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void InitDefaultProducts();
    static void InitSelectedProducts();
    static void OnProductVideoResult(ProductData& product, bool select, bool rewarded);
    static void Forget(const StoreController* controller);
    static TabProducts* FindTab(const TabData& tab);

    // Tab to products, in the order each tab's first product comes in the asset.
    static inline std::vector<TabProducts> products;
    static inline std::map<TabType, ProductData*> selectedProducts;
    static inline TabData* selectedTabData = nullptr;
};

}  // namespace Kelvane::Store
