#pragma once
// The materials of the board's pieces: made once per scene and shared by every piece built from
// the board templates, so that recolouring one (a skin) recolours them all.
#include <memory>

namespace Kelvane {
class Engine;
class Material;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

struct BoardMaterials {
    std::shared_ptr<Material> ground;        // Static cells
    std::shared_ptr<Material> path;          // plain and rail tiles, and the rails themselves
    std::shared_ptr<Material> staticGround;  // scenery on Static cells
    std::shared_ptr<Material> invisible;     // the hole, and a cell under a mine once it hides
    std::shared_ptr<Material> gold;
    std::shared_ptr<Material> mine;

    // The default environment's look, registered with the engine's render data.
    static BoardMaterials Make(Engine& engine);
};

}  // namespace Kelvane::Dunmoor
