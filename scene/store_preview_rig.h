#pragma once
// The store's 3D preview rig, as the Environment tab's previewTemplate: a root carrying the
// StorePreview3D, a camera that films only the preview layer into a square image, and the node
// the product copy stands on. The rig places itself far from the board, where the game camera
// never looks, and the game camera leaves the preview layer out besides.
#include <cstdint>
#include <string_view>

#include "platform/engine/math.h"

namespace Kelvane {
class Engine;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

inline constexpr std::string_view kStorePreviewRigTemplate = "StorePreviewRig";
// The layer of the rig and of its product copies: its camera's only layer.
inline constexpr int32_t kStorePreviewLayer = 8;
// The preview image is square, and at 512 pixels a side it stays sharp in the store's preview
// area (under 500 points wide on the 540-point-wide reference screen) at a modest memory cost.
inline constexpr int32_t kStorePreviewPixels = 512;
inline constexpr Vec3 kStorePreviewSpawnPosition{100.0f, 0.0f, 100.0f};

// Registers "StorePreviewRig" with the engine.
const ObjectTemplate& RegisterStorePreviewRig(Engine& engine);

}  // namespace Kelvane::Dunmoor
