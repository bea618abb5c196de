#pragma once
// The store's catalogue as the scene holds it, written in code until it moves to content: one
// Environment tab shown with a 3D preview, and a product per skin - the first free (and so
// unlocked for every new player), one bought with coins, one unlocked by rewarded videos - and a
// placeholder for skins to come.
#include <span>

#include "store/store_database.h"

namespace Kelvane {
struct ObjectTemplate;
}

namespace Kelvane::Dunmoor {

inline constexpr int32_t kCoinsForAds = 25;

// `skins` in the store's order (scene/environment_skins.h); a product per skin, up to three.
Store::StoreDatabase MakeStoreCatalogue(std::span<const ObjectTemplate* const> skins);

}  // namespace Kelvane::Dunmoor
