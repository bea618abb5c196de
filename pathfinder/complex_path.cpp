#include "pathfinder/complex_path.h"

#include <algorithm>

#include "pathfinder/search_arena.h"

namespace Pathfinder {

ComplexPath::ComplexPath(SearchArena& arena) : arena_(&arena), id_(arena.TakeComplexPathId()) {}

ComplexPath::ComplexPath(SearchArena& arena, Path& initialPath) : arena_(&arena), id_(arena.TakeComplexPathId()) {
    paths.push_back(&initialPath);
}

bool ComplexPath::ValidateNextPath(const Path& path) const {
    if (&path.First() != &Last()) return false;
    if (std::find(paths.begin(), paths.end(), &path) != paths.end()) return false;
    // The new path's first node is the junction with the chain; every other node must be new.
    for (const Path* chained : paths)
        for (const PathNode* node : chained->pathNodes)
            for (size_t i = 1; i < path.pathNodes.size(); ++i)
                if (path.pathNodes[i] == node) return false;
    return true;
}

bool ComplexPath::ContainsStationaryPoint(const StationaryPoint& point) const {
    if (First().StationaryPoint() == &point) return true;
    for (const Path* p : paths)
        if (p->Last().StationaryPoint() == &point || p->First().StationaryPoint() == &point) return true;
    return false;
}

ComplexPath& ComplexPath::Clone() const {
    ComplexPath& copy = arena_->NewComplexPath();
    copy.paths = paths;
    return copy;
}

Path& ComplexPath::MakeCompletePath() const {
    Path& complete = arena_->NewPath();
    for (size_t k = 0; k < paths.size(); ++k) {
        const auto& nodes = paths[k]->pathNodes;
        // Drop each junction at the end of the earlier path; the next path starts with it.
        const size_t take = k + 1 < paths.size() && !nodes.empty() ? nodes.size() - 1 : nodes.size();
        for (size_t i = 0; i < take; ++i) complete.AddNode(*nodes[i]);
    }
    return complete;
}

}  // namespace Pathfinder
