#pragma once
// The store asset: its tabs and products, and the persisted selection of each tab type
// ("Store Type: Environment" holds the uniqueId of the selected product).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/framework/save_store/save_object.h"
#include "store/product_data.h"
#include "store/tab_data.h"
#include "store/tab_type.h"

namespace Kelvane {
class SaveStore;
}

namespace Kelvane::Store {

// The products of one tab, in asset order.
struct TabProducts {
    TabData* tab = nullptr;
    std::vector<ProductData*> products;
};

class StoreDatabase {
public:
    static constexpr const char* SELECTION_KEY_FORMAT = "Store Type: {0}";

    std::vector<TabData> tabs;          // display order; tabs[0] is shown first
    std::vector<ProductData> products;  // all tabs' products, display order
    // Built by Init: the selection save object of each tab type.
    std::map<TabType, StringSave*> selectedProducts;
    int32_t coinsForAdsAmount = 0;

    // Groups the products by tab (tabs in the order their first product comes, only tabs that
    // own a product), binds every product's save object and every tab type's selection.
    // The lists point into `tabs` and `products`, which must not change size afterwards.
    std::vector<TabProducts> Init(SaveStore& saves);

    const std::vector<TabData>& Tabs() const { return tabs; }
    int32_t CoinsForAds() const { return coinsForAdsAmount; }
    const std::vector<TabType>& TabTypes() const { return tabTypes; }

    // The selection of a tab type: the saved uniqueId, empty until the player selects.
    // Before Init reading gives empty and writing is a programming fault (std::logic_error).
    const std::string& operator[](TabType type) const;
    void SetSelected(TabType type, std::string uniqueId);

    // "Store Type: Environment"
    static std::string SelectionKey(TabType type);

private:
    std::vector<TabType> tabTypes;
};

}  // namespace Kelvane::Store
