/*
 * Searches a path for a node, copies a path, and lists its nodes as world positions in either
 * direction. Paths hold pointers, so a copied path shares its nodes with the original.
 */
#include "pathfinder/path.h"

#include <algorithm>

#include "pathfinder/search_arena.h"

namespace Pathfinder {

namespace {

Kelvane::Vec3 PositionOf(const PathNode& node) {
    return {float(node.Coords().x), 0.0f, float(node.Coords().z)};
}

}  // namespace

bool Path::ContainsNode(const PathNode& node) const {
    // Compares addresses, so another node with equal coordinates does not count.
    return std::find(pathNodes.begin(), pathNodes.end(), &node) != pathNodes.end();
}

Path& Path::Clone() const {
    Path& copy = arena_->NewPath();
    copy.pathNodes = pathNodes;
    return copy;
}

std::vector<Kelvane::Vec3> Path::PathToPositions() const {
    std::vector<Kelvane::Vec3> positions;
    positions.reserve(pathNodes.size());
    for (const PathNode* node : pathNodes) positions.push_back(PositionOf(*node));
    return positions;
}

std::vector<Kelvane::Vec3> Path::ReversePathToPositions() const {
    std::vector<Kelvane::Vec3> positions;
    positions.reserve(pathNodes.size());
    // The iterator yields a stored pointer, hence the double dereference.
    for (auto it = pathNodes.rbegin(); it != pathNodes.rend(); ++it) positions.push_back(PositionOf(**it));
    return positions;
}

}  // namespace Pathfinder
