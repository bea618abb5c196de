/*
 * Fills the grid with one pooled cell per product and refreshes those cells in place. Init draws
 * and binds the cells, arranges them, sizes the object and schedules the layout's switch-off;
 * UpdateItems later walks the same list to renew selection and price without moving anything. The
 * list only borrows its cells from the pool, so each Init starts it afresh.
 */
#include "ui/ui_store_items_grid.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/ui/grid_layout.h"
#include "platform/framework/ui/rect_transform.h"
#include "ui/ui_store_item.h"
#include "ui/ui_store_page.h"

namespace Kelvane::Store {

float UIStoreItemsGrid::GridHeight(int32_t productsCount) {
    const int32_t n = productsCount;
    // No products still give a height of 280.
    return (float(n) / 3.0f) * 40.0f + (float((n / 3) * 280) + 280.0f);
}

void UIStoreItemsGrid::Init(const std::vector<ProductData*>& products, const std::string& selectedProductId) {
    storeItemPool = PoolRegistry::Of(GetEngine()).GetPool(UIStorePage::STORE_ITEM_POOL_NAME);
    storeItemsList.clear();
    // A rebuild within the settling time of the last one arranges its own cells first.
    layoutOff.Kill();
    // The last rebuild's delayed call may have switched the layout off.
    if (gridLayourGroup) gridLayourGroup->SetEnabled(true);
    if (!storeItemPool) return;

    for (ProductData* product : products) {
        UIStoreItem* item = storeItemPool->Get<UIStoreItem>(&GetSceneObject());
        // A product without a cell is skipped, yet the height below still counts it.
        if (!item) continue;
        storeItemsList.push_back(item);
        item->GetTransform().SetLocalScale(Vec3(1.0f));
        item->Init(*product, product->UniqueId() == selectedProductId);
    }
    if (gridLayourGroup) gridLayourGroup->Arrange();

    if (auto* rect = GetSceneObject().GetComponent<RectTransform>())
        rect->SetHeight(GridHeight(int32_t(products.size())));

    // The cells keep the places the layout gave them.
    layoutOff = TweenService::Of(GetEngine()).DelayedCall(LAYOUT_SETTLE_SECONDS, [this] {
        if (gridLayourGroup) gridLayourGroup->SetEnabled(false);
    });
    layoutOff.LinkTo(GetSceneObject());
}

void UIStoreItemsGrid::UpdateItems(const std::string& selectedProductId) {
    for (UIStoreItem* item : storeItemsList) {
        const ProductData* product = item->Data();
        item->SetSelectedStatus(product && product->UniqueId() == selectedProductId);
        item->UpdatePriceText();
    }
}

}  // namespace Kelvane::Store
