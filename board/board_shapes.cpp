// The board controller's rail shapes: every Rails tile draws the piece that joins it to its
// Rails neighbours, and to the tracks beyond the start and the finish.
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/rail_shapes.h"
#include "level/level.h"

namespace Kelvane::Dunmoor {

void LevelController::UpdatePathCellsGraphics() {
    for (int32_t x = 0; x < level->size.x; ++x)
        for (int32_t z = 0; z < level->size.z; ++z)
            if (IsRailsCell({x, z})) UpdateGraphicsForCell({x, z});
}

void LevelController::UpdateGraphicsForCell(GridCoord index) {
    if (!IsRailsCell(index)) return;
    // Only the neighbours' types count: a gold or mine cell, fixed in place, still joins.
    const bool up = IsRailsCell(index + GridCoord::Up()) || index == level->finish;
    const bool right = IsRailsCell(index + GridCoord::Right());
    const bool down = IsRailsCell(index + GridCoord::Down()) || index == level->start;
    const bool left = IsRailsCell(index + GridCoord::Left());
    const RailShape rail = RailShapeFor(up, right, down, left);
    (*playgroud)[index]->railsBehaviourRef->Init(rail.shape, Vec3(0.0f, rail.rotation, 0.0f));
}

}  // namespace Kelvane::Dunmoor
