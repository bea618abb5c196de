#pragma once
// The node of one board cell during one completion test. Every cell has exactly one node per
// test; paths refer to nodes and never copy them, so nodes are compared by identity.
#include <cstdint>
#include <vector>

#include "pathfinder/path_link.h"
#include "pathfinder/stationary_point.h"
#include "platform/engine/math.h"

namespace Pathfinder {

class PathNode {
public:
    PathNode() = default;
    explicit PathNode(Kelvane::GridCoord coords) : coords_(coords) {}
    explicit PathNode(Pathfinder::StationaryPoint& point)
        : coords_(point.Coords()), isStationaryPoint_(true), stationaryPoint_(&point) {}
    PathNode(const PathNode&) = delete;
    PathNode& operator=(const PathNode&) = delete;

    Kelvane::GridCoord Coords() const { return coords_; }
    bool IsStationaryPoint() const { return isStationaryPoint_; }
    // The point on this cell, or nullptr.
    Pathfinder::StationaryPoint* StationaryPoint() const { return stationaryPoint_; }

    // Links in arrival order.
    std::vector<PathLink> directions;
    int32_t Count() const { return int32_t(directions.size()); }
    const PathLink& operator[](int32_t index) const { return directions.at(size_t(index)); }

    void AddLink(Pathfinder::StationaryPoint* point, PathDirection direction, Path* path) {
        directions.push_back(PathLink{point, direction, path});
    }

private:
    Kelvane::GridCoord coords_;
    bool isStationaryPoint_ = false;
    Pathfinder::StationaryPoint* stationaryPoint_ = nullptr;
};

}  // namespace Pathfinder
