#include "scene/store_catalogue.h"

#include <string>

#include "platform/engine/object_template.h"

namespace Kelvane::Dunmoor {

namespace {

using Store::ProductData;
using PurchaseType = ProductData::PurchaseType;

struct ProductLook {
    const char* uniqueId;
    const char* name;
    PurchaseType purchaseType;
    int32_t cost;  // coins, or rewarded videos to watch
};

// By skin, in the store's order.
constexpr ProductLook kSkinProducts[] = {
    {"environment.meadow", "Meadow", PurchaseType::InGameCurrency, 0},
    {"environment.desert", "Desert", PurchaseType::InGameCurrency, 150},
    {"environment.winter", "Winter", PurchaseType::RewardedVideo, 3},
};

}  // namespace

Store::StoreDatabase MakeStoreCatalogue(std::span<const ObjectTemplate* const> skins) {
    Store::StoreDatabase store;
    Store::TabData environment;
    environment.uniqueId = "environment";
    environment.name = "Worlds";
    environment.type = Store::TabType::Environment;
    environment.previewType = Store::PreviewType::Preview_3D;
    environment.backgroundColor = Color::FromHex(0x3b5a7a);
    environment.productBackgroundColor = Color::FromHex(0x2a4460);
    store.tabs.push_back(environment);

    int32_t id = 0;
    for (size_t i = 0; i < skins.size() && i < std::size(kSkinProducts); ++i) {
        const ProductLook& look = kSkinProducts[i];
        ProductData product;
        product.uniqueId = look.uniqueId;
        product.id = id++;
        product.tabId = 0;
        product.name = look.name;
        product.openedSprite = std::string("store_") + look.name;
        product.lockedSprite = "store_locked";
        product.productTemplate = skins[i];
        product.purchaseType = look.purchaseType;
        product.cost = look.cost;
        store.products.push_back(std::move(product));
    }

    ProductData comingSoon;
    comingSoon.uniqueId = "environment.coming-soon";
    comingSoon.id = id;
    comingSoon.tabId = 0;
    comingSoon.isDummy = true;
    comingSoon.name = "Coming soon";
    comingSoon.lockedSprite = "store_locked";
    store.products.push_back(std::move(comingSoon));

    store.coinsForAdsAmount = kCoinsForAds;
    return store;
}

}  // namespace Kelvane::Dunmoor
