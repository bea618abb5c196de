#pragma once
// The store's catalogue as the scene holds it: the store asset content/store.json, compiled into
// the program at build time (the web build reads no content files) and resolved against the
// templates the engine has registered, so the skins and the preview rig must be registered
// first. Changing the file regenerates it at the next build.
#include <string_view>

#include "store/store_database.h"

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

struct SkinLook;

// The name the shipped asset's messages give it.
inline constexpr std::string_view kStoreAssetFileName = "content/store.json";

// The text of content/store.json as it was at build time.
std::string_view ShippedStoreAssetText();

// The shipped asset parsed; a bad asset or a name no registered template has throws
// Store::StoreAssetError naming the field.
Store::StoreDatabase MakeStoreCatalogue(Engine& engine);

// The skin a store thumbnail shows, by the thumbnail's sprite: the look of the productTemplate of
// the shipped product whose openedSprite it is (each product has its own). Null for a sprite no
// product opens with (a placeholder's locked picture), which draws as a grey landscape. A locked
// product shows its opened sprite too, dimmed by the cell.
const SkinLook* ThumbnailLook(std::string_view sprite);

}  // namespace Kelvane::Dunmoor
