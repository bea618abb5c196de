/*
 * Ties the asset to the save store: Init groups the products by tab and fetches each tab type's
 * string save, through which the index operator then reads the selected id and SetSelected writes
 * it.
 */
#include "store/store_database.h"

#include <iterator>
#include <stdexcept>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane::Store {

std::string StoreDatabase::SelectionKey(TabType type) {
    std::string key = SELECTION_KEY_FORMAT;
    // Replaces the three characters of "{0}". Changing the format or a type's name would orphan
    // selections already saved.
    key.replace(key.find("{0}"), 3, TabTypeName(type));
    return key;
}

std::vector<TabProducts> StoreDatabase::Init(SaveStore& saves) {
    std::vector<TabProducts> byTab;
    for (ProductData& product : products) {
        TabData* tab = &tabs.at(size_t(product.tabId));
        auto it = byTab.begin();
        while (it != byTab.end() && it->tab != tab) ++it;
        // Products with tabId 1, 0, 1 give two entries: tab 1 with two products, then tab 0 with
        // one.
        if (it == byTab.end()) it = byTab.insert(byTab.end(), TabProducts{tab, {}});
        it->products.push_back(&product);
        product.Init(saves);
    }
    selectedProducts.clear();
    tabTypes.assign(std::begin(kAllTabTypes), std::end(kAllTabTypes));
    for (TabType type : tabTypes) selectedProducts[type] = &saves.GetString(SelectionKey(type));
    return byTab;
}

const std::string& StoreDatabase::operator[](TabType type) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    const auto it = selectedProducts.find(type);
    return it == selectedProducts.end() || !it->second ? kNone : it->second->value;
}

void StoreDatabase::SetSelected(TabType type, std::string uniqueId) {
    const auto it = selectedProducts.find(type);
    if (it == selectedProducts.end() || !it->second)
        throw std::logic_error("StoreDatabase has no selection save for " + std::string(TabTypeName(type)) +
                               ": the store is not initialised");
    it->second->value = std::move(uniqueId);
}

}  // namespace Kelvane::Store
