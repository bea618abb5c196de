#pragma once
// An axis-aligned rectangle in screen pixels (origin at the lower left, y up) or in a
// rectangle's own layout units.
#include "platform/engine/math.h"

namespace Kelvane {

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) * 0.5f; }
    // Edges count as inside, so that adjoining buttons leave no gap between them.
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace Kelvane
