#pragma once
// A cell the route must touch: its start, its finish or a gold bar. Points are told apart by
// identity; the route search compares them as objects, not by their cells.
#include <cstdint>

#include "platform/engine/math.h"

namespace Pathfinder {

class StationaryPoint {
public:
    enum class Type : int32_t { Start = 1, Finish = 2, Gold = 3 };

    StationaryPoint(Kelvane::GridCoord coords, Type pointType) : coords_(coords), pointType_(pointType) {}
    StationaryPoint(const StationaryPoint&) = delete;
    StationaryPoint& operator=(const StationaryPoint&) = delete;

    Kelvane::GridCoord Coords() const { return coords_; }
    void SetCoords(Kelvane::GridCoord coords) { coords_ = coords; }
    Type PointType() const { return pointType_; }
    void SetPointType(Type pointType) { pointType_ = pointType; }

private:
    Kelvane::GridCoord coords_;
    Type pointType_;
};

}  // namespace Pathfinder
