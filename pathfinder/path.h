#pragma once
// The cells one walk passed, in the order it reached them; the first node is the walk's origin.
// A path is compared by identity and lives in the arena of the search that made it.
#include <cstdint>
#include <vector>

#include "pathfinder/path_node.h"
#include "platform/engine/math.h"

namespace Pathfinder {

class SearchArena;

class Path {
public:
    // An empty path; its clones are made in `arena` too.
    explicit Path(SearchArena& arena) : arena_(&arena) {}
    Path(const Path&) = delete;
    Path& operator=(const Path&) = delete;

    std::vector<PathNode*> pathNodes;

    // First, Last and the indexer need a node there; they throw std::out_of_range otherwise.
    PathNode& First() const { return *pathNodes.at(0); }
    PathNode& Last() const { return *pathNodes.at(pathNodes.size() - 1); }
    int32_t Count() const { return int32_t(pathNodes.size()); }
    PathNode& operator[](int32_t index) const { return *pathNodes.at(size_t(index)); }

    void AddNode(PathNode& node) { pathNodes.push_back(&node); }
    // Whether that very node is on the path.
    bool ContainsNode(const PathNode& node) const;
    // A new path in the same arena holding the same nodes; later growth of either is its own.
    Path& Clone() const;

    // World positions (x, 0, z) of the nodes, first to last; the caller owns the list.
    std::vector<Kelvane::Vec3> PathToPositions() const;
    // The same, last to first: the order the cart rides a route, which runs finish to start.
    std::vector<Kelvane::Vec3> ReversePathToPositions() const;

    SearchArena& Arena() const { return *arena_; }

private:
    SearchArena* arena_;
};

}  // namespace Pathfinder
