#pragma once
// The store asset as authored data: one JSON object with the store's tabs, its products and the
// coins a rewarded video pays in the store (content/store.json):
//
//   {"tabs": [{"uniqueId": "environment", "name": "Worlds", "type": "Environment",
//              "previewType": "Preview_3D", "previewTemplate": "StorePreviewRig",
//              "backgroundColor": "#3b5a7a", "productBackgroundColor": "#2a4460"}],
//    "products": [{"uniqueId": "environment.meadow", "id": 0, "tabId": 0, "name": "Meadow",
//                  "openedSprite": "store_meadow", "lockedSprite": "store_locked",
//                  "productTemplate": "MeadowSkin", "purchaseType": "InGameCurrency",
//                  "currency": "Coins", "cost": 0}, ...],
//    "coinsForAdsAmount": 25}
//
// Enums are written by member name, colours as "#rrggbb" or "#rrggbbaa", templates by their
// registered name. A product may leave out `isExpanded`, `isDummy` (false), `preview2DSprite`,
// `previewTemplate` (none), `currency` (Coins) and `cost` (1); a dummy may leave out its
// `openedSprite`, `productTemplate` and `purchaseType`, since it is never bought. Everything else
// is required (a tab's `previewTemplate` too unless it previews in 2D), and no other field is
// accepted, so that a misspelt name is not silently ignored.
//
// The store relies on the asset and checks nothing while it runs, so the parser checks up front
// what it would rely on: every tabId names a tab, every tab owns a product, every tab type has a
// tab and a product that is no placeholder (its selection starts there), no cost is below 0,
// unique ids are distinct and no two products' save keys share a hash (the save file keeps
// only the hash, so two such products would share one save object), and no two products share an
// `id` or an `openedSprite` (the thumbnail the store draws for it).
#include <functional>
#include <stdexcept>
#include <string_view>

#include "store/store_database.h"

namespace Kelvane {
struct ObjectTemplate;
}

namespace Kelvane::Store {

class StoreAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Template names are resolved through `findTemplate` (nullptr: no such template). A bad asset is
// refused with one message "<file>: <field>: <problem>"; `fileName` only labels it.
StoreDatabase ParseStoreAsset(std::string_view json, std::string_view fileName,
                              const std::function<const ObjectTemplate*(std::string_view)>& findTemplate);

}  // namespace Kelvane::Store
