#pragma once
// The rail piece a tile shows for the rail neighbours it joins. At rotation 0 the straight piece
// joins up and down, the turn up and right, the three-way crossing up, right and down; a
// positive quarter turn maps up to right.
#include "level/cell_types.h"

namespace Kelvane::Dunmoor {

struct RailShape {
    Rails shape = Rails::None;
    float rotation = 0.0f;  // degrees about the vertical axis
};

// An isolated tile (no connection) shows the four-way crossing.
RailShape RailShapeFor(bool up, bool right, bool down, bool left);

}  // namespace Kelvane::Dunmoor
