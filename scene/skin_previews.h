#pragma once
// The store's preview objects of the environment skins: for each skin a small diorama in its
// palette - a three-by-three patch of board on its ground, a rail running up the middle past a
// gold bar, and the skin's scenery standing on the side tiles, in the skin's light. Plain
// renderers and that light only: a preview has no animator, no scenery behaviour and no skin
// behaviour, so nothing of it reacts to the board or reaches the live skin's pool, and it is whole
// the moment it is made.
#include <string>
#include <string_view>
#include <vector>

namespace Kelvane {
class Engine;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

struct BoardMaterials;

// "MeadowSkin" previews as "MeadowSkinPreview".
std::string SkinPreviewName(std::string_view skinName);

// Registers a preview per skin (scene/environment_skins.h), in the store's order; the rails and
// the gold bar draw with the board's own materials.
std::vector<const ObjectTemplate*> RegisterSkinPreviews(Engine& engine, const BoardMaterials& materials);

}  // namespace Kelvane::Dunmoor
