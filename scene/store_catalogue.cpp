/*
 * Parses the built-in store asset text into a database, with the engine's template lookup passed
 * in to resolve names.
 */
#include "scene/store_catalogue.h"

#include "platform/engine/engine.h"
#include "store/store_asset.h"

namespace Kelvane::Dunmoor {

Store::StoreDatabase MakeStoreCatalogue(Engine& engine) {
    return Store::ParseStoreAsset(ShippedStoreAssetText(), kStoreAssetFileName,
                                  [&engine](std::string_view name) { return engine.FindTemplate(name); });
}

}  // namespace Kelvane::Dunmoor
