#pragma once
// Owns the points, nodes, paths and chains of one completion test. Everything of a test refers
// to everything else by plain pointer; a route handed out of the test shares ownership of the
// whole arena, so it stays valid however many tests follow.
#include <deque>

#include "pathfinder/complex_path.h"
#include "pathfinder/path.h"
#include "pathfinder/path_node.h"
#include "pathfinder/stationary_point.h"

namespace Pathfinder {

class SearchArena {
public:
    SearchArena() = default;
    SearchArena(const SearchArena&) = delete;
    SearchArena& operator=(const SearchArena&) = delete;

    StationaryPoint& NewPoint(Kelvane::GridCoord coords, StationaryPoint::Type type) {
        return points_.emplace_back(coords, type);
    }
    PathNode& NewNode(Kelvane::GridCoord coords) { return nodes_.emplace_back(coords); }
    PathNode& NewNode(StationaryPoint& point) { return nodes_.emplace_back(point); }
    Path& NewPath() { return paths_.emplace_back(*this); }
    ComplexPath& NewComplexPath() { return complexPaths_.emplace_back(*this); }
    ComplexPath& NewComplexPath(Path& initialPath) { return complexPaths_.emplace_back(*this, initialPath); }

    size_t PathCount() const { return paths_.size(); }
    size_t ComplexPathCount() const { return complexPaths_.size(); }

private:
    // Deques keep every element where it was made.
    std::deque<StationaryPoint> points_;
    std::deque<PathNode> nodes_;
    std::deque<Path> paths_;
    std::deque<ComplexPath> complexPaths_;
};

}  // namespace Pathfinder
