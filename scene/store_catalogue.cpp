#include "scene/store_catalogue.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/object_template.h"
#include "scene/environment_skins.h"
#include "store/store_asset.h"

namespace Kelvane::Dunmoor {

Store::StoreDatabase MakeStoreCatalogue(Engine& engine) {
    return Store::ParseStoreAsset(ShippedStoreAssetText(), kStoreAssetFileName,
                                  [&engine](std::string_view name) { return engine.FindTemplate(name); });
}

const SkinLook* ThumbnailLook(std::string_view sprite) {
    // Read once, with a stand-in for every template the asset names: only the names matter here.
    static const std::map<std::string, const SkinLook*, std::less<>> lookBySprite = [] {
        // A deque, because adding to its end leaves the earlier elements where they are, and the
        // parser is handed pointers to them. They go when this function returns, so the map keeps
        // only looks.
        std::deque<ObjectTemplate> named;
        const Store::StoreDatabase store =
            Store::ParseStoreAsset(ShippedStoreAssetText(), kStoreAssetFileName, [&named](std::string_view name) {
                named.emplace_back().name = std::string(name);
                return &named.back();
            });
        std::map<std::string, const SkinLook*, std::less<>> looks;
        for (const Store::ProductData& product : store.products) {
            if (product.isDummy || !product.productTemplate) continue;
            const auto look = std::find_if(SkinLooks().begin(), SkinLooks().end(), [&](const SkinLook& candidate) {
                return candidate.name == product.productTemplate->name;
            });
            // If two products share a sprite, emplace keeps the first.
            if (look != SkinLooks().end()) looks.emplace(product.openedSprite, &*look);
        }
        return looks;
    }();
    const auto found = lookBySprite.find(sprite);
    return found == lookBySprite.end() ? nullptr : found->second;
}

}  // namespace Kelvane::Dunmoor
