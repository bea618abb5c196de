#pragma once
// A chain of paths from the finish through gold bars towards the start: path k + 1 begins at the
// node where path k ends, and the chain never passes a cell twice.
#include <cstdint>
#include <vector>

#include "pathfinder/path.h"

namespace Pathfinder {

class ComplexPath {
public:
    // Takes its Id from the arena's COUNTER.
    explicit ComplexPath(SearchArena& arena);
    ComplexPath(SearchArena& arena, Path& initialPath);
    ComplexPath(const ComplexPath&) = delete;
    ComplexPath& operator=(const ComplexPath&) = delete;

    int32_t Id() const { return id_; }
    void SetId(int32_t id) { id_ = id; }

    std::vector<Path*> paths;

    int32_t Count() const { return int32_t(paths.size()); }
    // The first node of the first path and the last node of the last; they throw
    // std::out_of_range on an empty chain.
    PathNode& First() const { return paths.at(0)->First(); }
    PathNode& Last() const { return paths.at(paths.size() - 1)->Last(); }

    // Whether `path` may extend the chain: it starts at the chain's last node, is not in the
    // chain yet, and meets the chain nowhere else.
    bool ValidateNextPath(const Path& path) const;
    void AddPath(Path& path) { paths.push_back(&path); }
    // Whether the point is at the chain's first node or at an end of one of its paths.
    bool ContainsStationaryPoint(const StationaryPoint& point) const;
    // A new chain (with a new Id) holding the same paths.
    ComplexPath& Clone() const;
    // The chain as one new path, each junction node once.
    Path& MakeCompletePath() const;

private:
    SearchArena* arena_;
    int32_t id_;
};

}  // namespace Pathfinder
