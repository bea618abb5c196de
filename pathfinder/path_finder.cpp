#include "pathfinder/path_finder.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "pathfinder/route_precheck.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor {

using Pathfinder::ComplexPath;
using Pathfinder::Path;
using Pathfinder::PathDirection;
using Pathfinder::PathNode;
using Pathfinder::SearchArena;
using Pathfinder::StationaryPoint;

namespace {

Vec3 PositionOf(const PathNode& node) { return {float(node.Coords().x), 0.0f, float(node.Coords().z)}; }

bool AreNeighbours(GridCoord a, GridCoord b) {
    const GridCoord d = a - b;
    return (d.x == 0 && (d.z == 1 || d.z == -1)) || (d.z == 0 && (d.x == 1 || d.x == -1));
}

}  // namespace

// ---- the test ----

bool PathFinder::IsLevelCompleted(const Dunmoor::Level& level, const BoardModel& playground, Route& completePath) {
    state.level = &level;
    state.playground = &playground;
    completePath.reset();
    if (playground.Type(level.finish) != CellType::Rails) return false;
    // Most boards a move leaves have no route at all, which the quick look shows without
    // enumerating every route. It draws no random number, as the search draws none on a board
    // without a route, so a seeded engine goes on with the same numbers either way. A field whose
    // size differs from the level's it leaves to the search, which refuses it.
    const RoutePrecheck::Look look = RoutePrecheck::LookForRoutes(level, playground);
    if (look.verdict == RoutePrecheck::Verdict::NoRoute) return false;
    // A board with one route is decided by that route, which the look walked already: the search
    // would find it alone among its candidates and pick it with the one draw it makes.
    if (!look.onlyRoute.empty()) return AnswerOnlyRoute(look.onlyRoute, completePath);
    return SearchAllRoutes(level, playground, completePath);
}

bool PathFinder::AnswerOnlyRoute(const std::vector<GridCoord>& cells, Route& completePath) {
    CreateMatrix();
    SearchArena& arena = *state.arena;
    Dunmoor::PathMatrix<PathNode>& matrix = *state.pathMatrix;

    // The route as the walks would have left it: one path from the finish to the first gold bar,
    // one from there to the next, and the last one to the start, each node linked back the way
    // its walk came, on behalf of the point the walk set out from.
    std::vector<Path*> segments;
    state.target = state.finish;
    Path* segment = &arena.NewPath();
    segment->AddNode(*matrix[cells.front()]);
    for (size_t i = 1; i < cells.size(); ++i) {
        PathNode& node = *matrix[cells[i]];
        segment->AddNode(node);
        node.AddLink(state.target, FromToDirection(node, *matrix[cells[i - 1]]), segment);
        if (i + 1 == cells.size() || !node.IsStationaryPoint()) continue;
        segments.push_back(segment);
        state.target = node.StationaryPoint();
        segment = &arena.NewPath();
        segment->AddNode(node);
    }
    segments.push_back(segment);
    state.paths = segments;

    if (state.stationaryPoints.size() == 2) {
        random_->Range(0, 1);
        completePath = Share(*segment);
        return true;
    }
    state.finishPaths.assign(segments.begin(), segments.begin() + 1);
    state.goldPaths.assign(segments.begin() + 1, segments.end() - 1);
    state.startPaths.assign(segments.end() - 1, segments.end());
    ComplexPath& chain = arena.NewComplexPath(*segments.front());
    for (size_t k = 1; k < segments.size(); ++k) chain.AddPath(*segments[k]);
    state.complexPaths = {&chain};
    random_->Range(0, 1);
    completePath = Share(chain.MakeCompletePath());
    return true;
}

bool PathFinder::SearchAllRoutes(const Dunmoor::Level& level, const BoardModel& playground, Route& completePath) {
    state.level = &level;
    state.playground = &playground;
    completePath.reset();
    if (playground.Type(level.finish) != CellType::Rails) return false;

    CreateMatrix();
    SearchArena& arena = *state.arena;
    Dunmoor::PathMatrix<PathNode>& matrix = *state.pathMatrix;

    state.target = state.finish;
    state.paths.clear();
    Path& fromFinish = arena.NewPath();
    fromFinish.AddNode(*matrix[level.finish]);
    state.paths.push_back(&fromFinish);
    ProcessingNode(fromFinish, *matrix[level.finish], nullptr);
    if (state.paths.empty()) return false;

    if (state.stationaryPoints.size() == 2) {
        const int32_t pick = random_->Range(0, int32_t(state.paths.size()));
        completePath = Share(*state.paths[size_t(pick)]);
        return true;
    }

    for (StationaryPoint* point : state.stationaryPoints) {
        if (point->Coords() == level.start || point->Coords() == level.finish) continue;
        state.target = point;
        Path& fromGold = arena.NewPath();
        fromGold.AddNode(*matrix[point->Coords()]);
        state.paths.push_back(&fromGold);
        ProcessingNode(fromGold, *matrix[point->Coords()], nullptr);
    }

    state.finishPaths.clear();
    state.startPaths.clear();
    state.goldPaths.clear();
    for (Path* path : state.paths) {
        const StationaryPoint* first = path->First().StationaryPoint();
        const StationaryPoint* last = path->Last().StationaryPoint();
        if (first == state.finish && last != state.start) state.finishPaths.push_back(path);
        else if (last == state.start && first != state.finish) state.startPaths.push_back(path);
        else if (last == state.finish || last == state.start) continue;  // straight to the start, or back to the finish
        else state.goldPaths.push_back(path);
    }

    state.complexPaths.clear();
    for (Path* path : state.finishPaths) {
        ComplexPath& chain = arena.NewComplexPath(*path);
        state.complexPaths.push_back(&chain);
        ProcessPaths(chain);
    }
    if (state.complexPaths.empty()) return false;

    auto& chains = state.complexPaths;
    for (size_t i = 0; i < chains.size();) {
        const bool complete =
            std::all_of(state.stationaryPoints.begin(), state.stationaryPoints.end(),
                        [&](const StationaryPoint* p) { return chains[i]->ContainsStationaryPoint(*p); });
        if (complete) ++i;
        else chains.erase(chains.begin() + std::ptrdiff_t(i));
    }
    if (chains.empty()) return false;

    const int32_t pick = random_->Range(0, int32_t(chains.size()));
    completePath = Share(chains[size_t(pick)]->MakeCompletePath());
    return true;
}

bool PathFinder::HasMines(const Path& path) const {
    for (const PathNode* node : path.pathNodes)
        if (IsMineCell(node->Coords())) return true;
    return false;
}

PathFinder::PositionsPair PathFinder::PathWithMineToPositions(const Path& path) const {
    PositionsPair split;
    auto& [before, after] = split;
    bool crossed = false;
    for (int32_t i = path.Count() - 1; i >= 0; --i) {
        if (crossed) {
            after.push_back(PositionOf(path[i]));
        } else if (!IsMineCell(path[i].Coords())) {
            before.push_back(PositionOf(path[i]));
        } else {
            before.push_back(PositionOf(path[i]));
            --i;
            // A mine on the finish cell has no node after it: the ride ends there.
            if (i >= 0) after.push_back(PositionOf(path[i]));
            crossed = true;
        }
    }
    return split;
}

std::vector<PathFinder::Route> PathFinder::CandidateRoutes() const {
    std::vector<Route> routes;
    if (state.stationaryPoints.size() == 2) {
        for (Path* path : state.paths) routes.push_back(Share(*path));
    } else {
        for (ComplexPath* chain : state.complexPaths) routes.push_back(Share(chain->MakeCompletePath()));
    }
    return routes;
}

// ---- the stages ----

void PathFinder::CreateMatrix() {
    const Dunmoor::Level& level = *state.level;
    const BoardModel& field = *state.playground;
    if (field.Width() != level.size.x || field.Height() != level.size.z)
        throw std::invalid_argument("the playing field is " + std::to_string(field.Width()) + " x " +
                                    std::to_string(field.Height()) + " cells but the level's size is " +
                                    std::to_string(level.size.x) + " x " + std::to_string(level.size.z));

    // Chain ids keep growing across the tests of one finder: the new arena goes on from the last.
    state.arena = std::make_shared<SearchArena>(state.arena ? state.arena->COUNTER : 0);
    // The previous test's lists point into its arena, which may be gone once this one replaces it.
    state.finishPaths.clear();
    state.startPaths.clear();
    state.goldPaths.clear();
    state.complexPaths.clear();
    state.paths.clear();
    state.target = state.start = state.finish = nullptr;

    SearchArena& arena = *state.arena;
    state.pathMatrix = std::make_unique<Dunmoor::PathMatrix<PathNode>>(level, false);
    state.stationaryPoints.clear();
    state.mineCoords.clear();
    for (int32_t x = 0; x < field.Width(); ++x) {
        for (int32_t z = 0; z < field.Height(); ++z) {
            const GridCoord coords{x, z};
            if (field.IsMine(coords)) state.mineCoords.push_back(coords);
            StationaryPoint* point = nullptr;
            if (coords == level.start) {
                point = state.start = &arena.NewPoint(coords, StationaryPoint::Type::Start);
            } else if (coords == level.finish) {
                point = state.finish = &arena.NewPoint(coords, StationaryPoint::Type::Finish);
            } else if (field.HasGoldBar(coords)) {
                point = &arena.NewPoint(coords, StationaryPoint::Type::Gold);
            }
            PathNode* node = nullptr;
            if (point) {
                state.stationaryPoints.push_back(point);
                node = &arena.NewNode(*point);
            } else {
                node = &arena.NewNode(coords);
            }
            (*state.pathMatrix)(x, z) = node;
        }
    }
}

void PathFinder::ProcessingNode(Path& path, PathNode& currentNode, PathNode* prevNode) {
    if (prevNode) {
        if (path.ContainsNode(currentNode)) {
            RemovePath(path);
            return;
        }
        path.AddNode(currentNode);
        currentNode.AddLink(state.target, FromToDirection(currentNode, *prevNode), &path);
        for (const StationaryPoint* point : state.stationaryPoints)
            if (point->Coords() == currentNode.Coords()) return;
    }

    // `path` only ever grows, so its first `prefix` nodes stay the path as it stood before any
    // branch: every branch after the first continues a fresh copy of them.
    const size_t prefix = path.pathNodes.size();
    int32_t branches = 0;
    const auto branchTo = [&](PathNode& next) {
        Path* branch = &path;
        if (branches > 0) {
            branch = &state.arena->NewPath();
            branch->pathNodes.assign(path.pathNodes.begin(), path.pathNodes.begin() + std::ptrdiff_t(prefix));
            state.paths.push_back(branch);
        }
        ProcessingNode(*branch, next, &currentNode);
        ++branches;
    };

    for (PathDirection direction : DIRECTIONS) {
        PathNode* neighbour = nullptr;
        const bool valid = ValidateDirection(path, currentNode, direction, neighbour);
        if (!valid || neighbour == prevNode) continue;
        branchTo(*neighbour);
    }
    if (IsMineCell(currentNode.Coords()))
        if (PathNode* farEnd = TunnelEnd(currentNode); farEnd && farEnd != prevNode) branchTo(*farEnd);

    if (branches == 0) RemovePath(path);
}

void PathFinder::ProcessPaths(ComplexPath& complexPath) {
    ComplexPath& snapshot = complexPath.Clone();
    int32_t branches = 0;
    const auto branchChain = [&]() -> ComplexPath& {
        if (branches == 0) return complexPath;
        ComplexPath& chain = snapshot.Clone();
        state.complexPaths.push_back(&chain);
        return chain;
    };

    for (Path* path : state.goldPaths) {
        if (!snapshot.ValidateNextPath(*path)) continue;
        ComplexPath& chain = branchChain();
        chain.AddPath(*path);
        ProcessPaths(chain);
        ++branches;
    }
    for (Path* path : state.startPaths) {
        if (!snapshot.ValidateNextPath(*path)) continue;
        branchChain().AddPath(*path);
        ++branches;
    }

    if (branches == 0) {
        const int32_t id = complexPath.Id();
        std::erase_if(state.complexPaths, [id](const ComplexPath* chain) { return chain->Id() == id; });
    }
}

bool PathFinder::ValidateDirection(const Path& path, const PathNode& node, PathDirection direction,
                                   PathNode*& neighbourNode) {
    neighbourNode = nullptr;
    const GridCoord c = GetNeighbourCoords(node.Coords(), direction);
    if (!ValidateCoords(c) || !IsRailsCell(c)) return false;
    neighbourNode = (*state.pathMatrix)[c];
    // The same path object may not enter the neighbour again from the node it entered it from:
    // refused when the neighbour carries the link (Target, the way back, this path). A path
    // arrives at a node once and records that link as it does, with the node it came from just
    // before it, so reading the path finds the link without walking every arrival at the node.
    const auto& nodes = path.pathNodes;
    const auto arrival = std::find(nodes.begin(), nodes.end(), neighbourNode);
    if (arrival != nodes.end() && arrival != nodes.begin() &&
        FromToDirection(*neighbourNode, **std::prev(arrival)) == GetOppositeDirection(direction)) {
        neighbourNode = nullptr;
        return false;
    }
    return true;
}

bool PathFinder::ValidateCoords(GridCoord coords) const {
    const GridCoord size = state.level->size;
    return coords.x >= 0 && coords.x < size.x && coords.z >= 0 && coords.z < size.z;
}

GridCoord PathFinder::GetNeighbourCoords(GridCoord coords, PathDirection direction) {
    return coords + GetDirectionShift(direction);
}

GridCoord PathFinder::GetDirectionShift(PathDirection direction) {
    switch (direction) {
        case PathDirection::Left: return GridCoord::Left();
        case PathDirection::Right: return GridCoord::Right();
        case PathDirection::Up: return GridCoord::Up();
        case PathDirection::Down: return GridCoord::Down();
        case PathDirection::None: break;
    }
    return {0, 0};
}

PathDirection PathFinder::FromToDirection(const PathNode& node1, const PathNode& node2) const {
    if (IsMineCell(node1.Coords()) && IsMineCell(node2.Coords())) return PathDirection::None;
    const GridCoord d = node2.Coords() - node1.Coords();
    for (PathDirection direction : {PathDirection::Left, PathDirection::Right, PathDirection::Up, PathDirection::Down})
        if (d == GetDirectionShift(direction)) return direction;
    return PathDirection::None;
}

PathDirection PathFinder::GetOppositeDirection(PathDirection direction) {
    switch (direction) {
        case PathDirection::Left: return PathDirection::Right;
        case PathDirection::Right: return PathDirection::Left;
        case PathDirection::Up: return PathDirection::Down;
        case PathDirection::Down: return PathDirection::Up;
        case PathDirection::None: break;
    }
    return PathDirection::None;
}

// ---- helpers ----

bool PathFinder::IsMineCell(GridCoord coords) const { return state.playground->IsMine(coords); }

bool PathFinder::IsRailsCell(GridCoord coords) const { return state.playground->Type(coords) == CellType::Rails; }

PathNode* PathFinder::TunnelEnd(const PathNode& mineNode) const {
    // A tunnel has two ends: with one mine cell (or more than two) there is none.
    if (state.mineCoords.size() != 2) return nullptr;
    const GridCoord farEnd = mineNode.Coords() == state.mineCoords[0] ? state.mineCoords[1] : state.mineCoords[0];
    // Mines side by side are already joined by an ordinary step; a second way into the same cell
    // would count every route through them twice and skew the random pick.
    if (AreNeighbours(mineNode.Coords(), farEnd) && IsRailsCell(farEnd)) return nullptr;
    return (*state.pathMatrix)[farEnd];
}

PathFinder::Route PathFinder::Share(Path& path) const { return Route(state.arena, &path); }

void PathFinder::RemovePath(Path& path) {
    // The path being dropped is almost always one of the newest: search from the back.
    auto& paths = state.paths;
    const auto it = std::find(paths.rbegin(), paths.rend(), &path);
    if (it != paths.rend()) paths.erase(std::next(it).base());
}

}  // namespace Kelvane::Dunmoor
