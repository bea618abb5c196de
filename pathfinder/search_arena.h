#pragma once
// Owns the points, nodes, paths and chains of one completion test. Everything of a test refers
// to everything else by plain pointer; a route handed out of the test shares ownership of the
// whole arena, so it stays valid however many tests follow. The arena also deals the chains' ids;
// the route search starts each test's arena where the last one stopped, so that ids only grow
// across the tests of one search.
#include <cstdint>
#include <deque>

#include "pathfinder/complex_path.h"
#include "pathfinder/path.h"
#include "pathfinder/path_node.h"
#include "pathfinder/stationary_point.h"

namespace Pathfinder {

class SearchArena {
public:
    explicit SearchArena(int32_t firstComplexPathId = 0) : COUNTER(firstComplexPathId) {}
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

    // The next chain Id; it only grows (wrapping past the 32-bit maximum instead of overflowing).
    int32_t COUNTER;
    int32_t TakeComplexPathId() {
        const int32_t id = COUNTER;
        COUNTER = int32_t(uint32_t(COUNTER) + 1u);  // modular: a long run wraps rather than overflows
        return id;
    }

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
