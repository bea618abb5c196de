#pragma once
// The completion test: is there a route from the finish cell to the start cell over adjacent
// Rails cells (and through the mine tunnel) that passes every gold bar and uses no cell twice?
//
// First a quick look (RoutePrecheck) asks whether there is any route at all; most boards a move
// leaves have none, and they are answered there. Where the look proves there is exactly one
// route, that route is the answer. Otherwise the board is searched in three stages, all held in
// the properties below:
//   1. walks: from the finish and from every gold bar, every simple path that stops at the first
//      stationary point it reaches (start, finish or gold);
//   2. chaining: finish paths are extended by gold-to-gold paths and closed by gold-to-start
//      paths in every way that never reuses a cell;
//   3. filtering: chains that miss a stationary point are dropped.
// One of the candidates is then picked with equal chances from the generator the finder was
// given (the game gives it Engine::GetRandom, so a seeded engine repeats its picks).
//
// Usage:
//   PathFinder finder(engine.GetRandom());
//   PathFinder::Route route;
//   if (finder.IsLevelCompleted(level, board, route)) Ride(route->ReversePathToPositions());
//
// The finder holds the state of its last test; the board model and the level it reads are the
// caller's and must outlive the test. A test owns everything it makes through one SearchArena;
// the route it returns shares that arena, so it stays valid whatever later tests do, and outlives
// the finder too. One test at a time per finder.
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "level/level.h"
#include "pathfinder/complex_path.h"
#include "pathfinder/path.h"
#include "pathfinder/path_direction.h"
#include "pathfinder/path_matrix.h"
#include "pathfinder/path_node.h"
#include "pathfinder/search_arena.h"
#include "pathfinder/stationary_point.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Random;
}

namespace Kelvane::Dunmoor {

class BoardModel;

class PathFinder {
public:
    // Draws its picks from `random`, which must outlive the finder.
    explicit PathFinder(Kelvane::Random& random) : random_(&random) {}
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    using Route = std::shared_ptr<Pathfinder::Path>;
    using PositionsPair = std::pair<std::vector<Vec3>, std::vector<Vec3>>;

    // ---- the test ----

    // Sets `completePath` to none, then, on true, to the route: first node the finish cell,
    // last node the start cell. A board the quick look of RoutePrecheck proves without a route
    // answers false before the stages run, so the state below but Level and Playground stays as
    // the previous test left it. A board the look proves to have exactly one route answers that
    // route, built as the stages build it, with the state the tests read afterwards
    // (StationaryPoints, MineCoords, CandidateRoutes) as the stages leave it.
    bool IsLevelCompleted(const Dunmoor::Level& level, const BoardModel& playground, Route& completePath);
    // The same test without the quick look: every board through the whole enumeration. The two
    // give the same answers, the same routes and draw the same random numbers.
    bool SearchAllRoutes(const Dunmoor::Level& level, const BoardModel& playground, Route& completePath);
    // Whether any node of `path` stands on a mine cell of Playground().
    bool HasMines(const Pathfinder::Path& path) const;
    // The ride split at the first mine met from the start: (before, after), both in riding order.
    // A route whose only mine is its finish rides wholly before it; after stays empty.
    PositionsPair PathWithMineToPositions(const Pathfinder::Path& path) const;

    // The routes the last test picked from; meaningful right after a test that answered true.
    std::vector<Route> CandidateRoutes() const;

    // ---- the stages, exposed for tests ----

    void CreateMatrix();
    void ProcessingNode(Pathfinder::Path& path, Pathfinder::PathNode& currentNode, Pathfinder::PathNode* prevNode);
    void ProcessPaths(Pathfinder::ComplexPath& complexPath);
    bool ValidateDirection(const Pathfinder::Path& path, const Pathfinder::PathNode& node,
                           Pathfinder::PathDirection direction, Pathfinder::PathNode*& neighbourNode);
    bool ValidateCoords(GridCoord coords) const;
    static GridCoord GetNeighbourCoords(GridCoord coords, Pathfinder::PathDirection direction);
    static GridCoord GetDirectionShift(Pathfinder::PathDirection direction);
    Pathfinder::PathDirection FromToDirection(const Pathfinder::PathNode& node1,
                                              const Pathfinder::PathNode& node2) const;
    static Pathfinder::PathDirection GetOppositeDirection(Pathfinder::PathDirection direction);

    // ---- state of the current test ----

    // The order in which a walk tries the neighbours of a cell; never changes.
    static constexpr std::array<Pathfinder::PathDirection, 4> DIRECTIONS = {
        Pathfinder::PathDirection::Up, Pathfinder::PathDirection::Down, Pathfinder::PathDirection::Left,
        Pathfinder::PathDirection::Right};

    const Dunmoor::Level* Level() const { return state.level; }
    void SetLevel(const Dunmoor::Level* level) { state.level = level; }
    const BoardModel* Playground() const { return state.playground; }
    void SetPlayground(const BoardModel* playground) { state.playground = playground; }
    Dunmoor::PathMatrix<Pathfinder::PathNode>* PathMatrix() const { return state.pathMatrix.get(); }
    void SetPathMatrix(std::unique_ptr<Dunmoor::PathMatrix<Pathfinder::PathNode>> matrix) {
        state.pathMatrix = std::move(matrix);
    }
    const std::vector<Pathfinder::StationaryPoint*>& StationaryPoints() const { return state.stationaryPoints; }
    void SetStationaryPoints(std::vector<Pathfinder::StationaryPoint*> points) {
        state.stationaryPoints = std::move(points);
    }
    Pathfinder::StationaryPoint* Target() const { return state.target; }
    void SetTarget(Pathfinder::StationaryPoint* point) { state.target = point; }
    Pathfinder::StationaryPoint* Finish() const { return state.finish; }
    void SetFinish(Pathfinder::StationaryPoint* point) { state.finish = point; }
    Pathfinder::StationaryPoint* Start() const { return state.start; }
    void SetStart(Pathfinder::StationaryPoint* point) { state.start = point; }
    const std::vector<Pathfinder::Path*>& Paths() const { return state.paths; }
    void SetPaths(std::vector<Pathfinder::Path*> paths) { state.paths = std::move(paths); }
    const std::vector<Pathfinder::Path*>& FinishPaths() const { return state.finishPaths; }
    void SetFinishPaths(std::vector<Pathfinder::Path*> paths) { state.finishPaths = std::move(paths); }
    const std::vector<Pathfinder::Path*>& StartPaths() const { return state.startPaths; }
    void SetStartPaths(std::vector<Pathfinder::Path*> paths) { state.startPaths = std::move(paths); }
    const std::vector<Pathfinder::Path*>& GoldPaths() const { return state.goldPaths; }
    void SetGoldPaths(std::vector<Pathfinder::Path*> paths) { state.goldPaths = std::move(paths); }
    const std::vector<Pathfinder::ComplexPath*>& ComplexPaths() const { return state.complexPaths; }
    void SetComplexPaths(std::vector<Pathfinder::ComplexPath*> chains) { state.complexPaths = std::move(chains); }
    const std::vector<GridCoord>& MineCoords() const { return state.mineCoords; }
    void SetMineCoords(std::vector<GridCoord> mines) { state.mineCoords = std::move(mines); }

    // Where the current test makes its objects; a new one for every test.
    const std::shared_ptr<Pathfinder::SearchArena>& Arena() const { return state.arena; }

private:
    struct State {
        std::shared_ptr<Pathfinder::SearchArena> arena;
        const Dunmoor::Level* level = nullptr;
        const BoardModel* playground = nullptr;
        std::unique_ptr<Dunmoor::PathMatrix<Pathfinder::PathNode>> pathMatrix;
        std::vector<Pathfinder::StationaryPoint*> stationaryPoints;
        Pathfinder::StationaryPoint* target = nullptr;
        Pathfinder::StationaryPoint* finish = nullptr;
        Pathfinder::StationaryPoint* start = nullptr;
        std::vector<Pathfinder::Path*> paths;
        std::vector<Pathfinder::Path*> finishPaths;
        std::vector<Pathfinder::Path*> startPaths;
        std::vector<Pathfinder::Path*> goldPaths;
        std::vector<Pathfinder::ComplexPath*> complexPaths;
        std::vector<GridCoord> mineCoords;
    };

    // Answers true with `cells` (finish first, start last), the board's one route.
    bool AnswerOnlyRoute(const std::vector<GridCoord>& cells, Route& completePath);
    bool IsMineCell(GridCoord coords) const;
    bool IsRailsCell(GridCoord coords) const;
    Pathfinder::PathNode* TunnelEnd(const Pathfinder::PathNode& mineNode) const;
    Route Share(Pathfinder::Path& path) const;
    void RemovePath(Pathfinder::Path& path);

    Kelvane::Random* random_;
    State state;
};

}  // namespace Kelvane::Dunmoor
