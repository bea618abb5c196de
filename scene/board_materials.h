#pragma once
// The materials of the board and its actors: made once per scene and shared by every piece
// built from the scene's templates, so that recolouring one (the colour fades of a skin)
// recolours every piece that draws with it.
#include <cstdint>
#include <memory>

namespace Kelvane {
class Engine;
class Material;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

// The colours every skin's path must let show on it (scene/skin_rules.h), as 0xRRGGBB.
inline constexpr uint32_t kRailMetalRgb = 0x9aa3ad;
inline constexpr uint32_t kRailSleepersRgb = 0x6e4a2f;
inline constexpr uint32_t kGoldRgb = 0xf2c230;

struct BoardMaterials {
    // The four the colour fades drive: the ground strips, the Static cells' tiles, the plain and
    // rail tiles, and the hole.
    std::shared_ptr<Material> groundStrip;
    std::shared_ptr<Material> ground;        // Static cells
    std::shared_ptr<Material> path;          // plain and rail tiles
    std::shared_ptr<Material> invisible;     // the hole, and a cell under a mine once it hides
    std::shared_ptr<Material> staticGround;  // held by the cells; no cell type draws with it

    // Fixed colours: rails are steel on wooden sleepers whatever the skin, so that the track
    // stays readable while the tiles fade.
    std::shared_ptr<Material> railMetal;
    std::shared_ptr<Material> railSleepers;
    std::shared_ptr<Material> gold;
    std::shared_ptr<Material> mine;
    std::shared_ptr<Material> cart;
    std::shared_ptr<Material> pathMarker;
    // The hint's arrow and the start and finish flags, whose meshes paint their own colours.
    std::shared_ptr<Material> guide;

    // The first skin's look until a fade sets the live skin's colours; registered with the
    // engine's render data.
    static BoardMaterials Make(Engine& engine);
};

}  // namespace Kelvane::Dunmoor
