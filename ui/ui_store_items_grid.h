#pragma once
// The grid of product cells of the store screen: cells from the store page's pool, one per
// product of the tab shown, in product order, laid out by a grid layout that is switched off
// shortly after a rebuild so the cells keep the places it gave them.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/framework/tween/tween.h"
#include "store/product_data.h"

namespace Kelvane {
class GridLayout;
class ObjectPool;
}  // namespace Kelvane

namespace Kelvane::Store {

class UIStoreItem;

class UIStoreItemsGrid : public Component {
public:
    // Seconds the layout keeps arranging after a rebuild.
    static constexpr float LAYOUT_SETTLE_SECONDS = 0.1f;

    // Set in the scene.
    GridLayout* gridLayourGroup = nullptr;
    std::vector<UIStoreItem*> storeItemsList;
    // Looked up by name (UIStorePage::STORE_ITEM_POOL_NAME) at every Init.
    ObjectPool* storeItemPool = nullptr;

    // (n / 3) × 40 + ((n div 3) × 280 + 280), the first division real, the second whole:
    // 3 products give 600, 6 give 920, 7 about 933.3.
    static float GridHeight(int32_t productsCount);

    // The cells come back to the pool beforehand (UIStorePage::InitStoreUI does it).
    void Init(const std::vector<ProductData*>& products, const std::string& selectedProductId);
    void UpdateItems(const std::string& selectedProductId);
    const std::vector<UIStoreItem*>& StoreItemsList() const { return storeItemsList; }

private:
    TweenHandle layoutOff;
};

}  // namespace Kelvane::Store
