#pragma once
// The store's facade: initialises the store when the scene starts, answers which product is
// selected per tab type, buys and selects products and opens the store screen. The scene holds
// one controller, found through its engine; the store's state (the products of each tab, the
// selection, the shown tab) is the controller's, so two scenes never share it.
//
//   StoreController& store = StoreController::Of(engine);
//   store.Init();                                              // when the scene starts
//   ProductData* skin = store.GetSelectedProductData(TabType::Environment);
//   store.OnProductSelected += ProductDelegate::Bind<&Board::OnSkinSelected>(this);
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

namespace Kelvane {
class Engine;
}

namespace Kelvane::Store {

class StoreScreen;

class StoreController : public Component {
public:
    using ProductDelegate = Delegate<void(TabType, ProductData&)>;

    // The scene's controller: std::logic_error when it has none (Of), nullptr (Find).
    static StoreController& Of(Engine& engine);
    static StoreController* Find(Engine& engine);

    // Set in the scene.
    StoreDatabase* database = nullptr;
    // The store screen, handed over by the scene that builds it; nullptr without one (the
    // store then works without a screen and cannot open).
    StoreScreen* storeUI = nullptr;

    // Raised after every successful selection, with the product's tab type.
    MulticastEvent<TabType, ProductData&> OnProductSelected;

    StoreDatabase* Database() const { return database; }
    int32_t TabsCount() const;
    int32_t CoinsForAdsAmount() const;
    // The tab the store screen shows; tabs[0] after Init.
    TabData* SelectedTabData() const { return selectedTabData; }
    void SetSelectedTabData(TabData* tab) { selectedTabData = tab; }

    // Needs the database (an error is logged and nothing happens without it) and the save
    // store. Unlocks the first product of each tab type that is not a dummy and restores the
    // saved selection, falling back to that first product: a saved selection of a product the
    // player does not own (or of a dummy) is repaired to it, one of an id the asset does not
    // hold is left saved as it is.
    void Init();
    // Binds the screen's tab buttons to OnTabClicked (again at every opening) and shows it.
    void OpenStore();
    // Records the tab, which the store reopens on, and shows it.
    void OnTabClicked(TabData& data);

    // False for a locked product (dummies are never unlocked); otherwise persists and records
    // the selection, rebuilds the store screen and raises OnProductSelected.
    bool SelectProduct(ProductData& product);
    // Whether the product became owned during the call: unlocked products are selected,
    // `free` ones unlocked, coin products paid for; a rewarded-video product always answers
    // false and counts the video when the ads manager reports it watched.
    bool BuyProduct(ProductData& product, bool select, bool free);

    // nullptr before Init, or for a type without tabs.
    ProductData* GetSelectedProductData(TabType tabType) const;
    ProductData* GetSelectedProductData(const TabData& tabData) const;
    ProductData* GetSelectedProductData(int32_t tabId) const;
    // The selected product's own template (not its preview's).
    const ObjectTemplate* GetSelectedTemplate(TabType type) const;
    const ObjectTemplate* GetSelectedTemplate(int32_t tabId) const;
    const ObjectTemplate* GetSelectedTemplate(const TabData& tabData) const;

    TabData& GetTab(int32_t tabId) const;
    // The tab's live list. Every tab of the asset owns a product; asking for one that owns
    // none is std::out_of_range.
    std::vector<ProductData*>& GetProducts(const TabData& tab);
    int32_t PagesCount(const TabData& tab) const;
    // A product neither unlocked nor a dummy, tabs and products visited in random order;
    // nullptr when there is none.
    ProductData* GetRandomLockedProduct();
    // Any product of the tab at the position of the type's value (dummies included).
    ProductData* GetRandomProduct(TabType tab);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    StoreDatabase& RequireDatabase() const;
    // A purchase, a selection and a counted video are progress the player would miss: the save
    // store writes them at the end of the frame.
    void MarkSaveChanged();
    void InitDefaultProducts();
    void InitSelectedProducts();
    void OnProductVideoResult(ProductData& product, bool select, bool rewarded);
    TabProducts* FindTab(const TabData& tab);
    const TabProducts* FindTab(const TabData& tab) const;

    // Tab to products, in the order each tab's first product comes in the asset.
    std::vector<TabProducts> products;
    std::map<TabType, ProductData*> selectedProducts;
    TabData* selectedTabData = nullptr;
};

}  // namespace Kelvane::Store
