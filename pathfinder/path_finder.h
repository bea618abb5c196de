#pragma once
// The completion test: is there a route from the finish cell to the start cell over adjacent
// Rails cells (and through the mine tunnel) that passes every gold bar and uses no cell twice?
//
// First a quick look (RoutePrecheck) asks whether there is any route at all; most boards a move
// leaves have none, and they are answered there. Otherwise the board is searched in three
// stages, all held in the static properties below:
//   1. walks: from the finish and from every gold bar, every simple path that stops at the first
//      stationary point it reaches (start, finish or gold);
//   2. chaining: finish paths are extended by gold-to-gold paths and closed by gold-to-start
//      paths in every way that never reuses a cell;
//   3. filtering: chains that miss a stationary point are dropped.
// One of the candidates is then picked with equal chances. The generator is the one of the
// engine that owns the board's cells (Engine::GetRandom), so a seeded engine repeats its picks.
//
// A test owns everything it makes through one SearchArena; the route it returns shares that
// arena, so it stays valid whatever later tests do. One test at a time, on the main thread.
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

class PlayingField;

class PathFinder {
public:
    PathFinder() = delete;

    using Route = std::shared_ptr<Pathfinder::Path>;
    using PositionsPair = std::pair<std::vector<Vec3>, std::vector<Vec3>>;

    // ---- the test ----

    // Sets `completePath` to none, then, on true, to the route: first node the finish cell,
    // last node the start cell. A board the quick look of RoutePrecheck proves without a route
    // answers false before the stages run, so the state below but Level and Playground stays as
    // the previous test left it.
    static bool IsLevelCompleted(const Dunmoor::Level& level, PlayingField& playground, Route& completePath);
    // The same test without the quick look: every board through the whole enumeration. The two
    // give the same answers, the same routes and draw the same random numbers.
    static bool SearchAllRoutes(const Dunmoor::Level& level, PlayingField& playground, Route& completePath);
    // Whether any node of `path` stands on a mine cell of Playground().
    static bool HasMines(const Pathfinder::Path& path);
    // The ride split at the first mine met from the start: (before, after), both in riding order.
    // A route whose only mine is its finish rides wholly before it; after stays empty.
    static PositionsPair PathWithMineToPositions(const Pathfinder::Path& path);

    // The routes the last test picked from; meaningful right after a test that answered true.
    static std::vector<Route> CandidateRoutes();

    // ---- the stages, exposed for tests ----

    static void CreateMatrix();
    static void ProcessingNode(Pathfinder::Path& path, Pathfinder::PathNode& currentNode,
                               Pathfinder::PathNode* prevNode);
    static void ProcessPaths(Pathfinder::ComplexPath& complexPath);
    static bool ValidateDirection(const Pathfinder::Path& path, const Pathfinder::PathNode& node,
                                  Pathfinder::PathDirection direction, Pathfinder::PathNode*& neighbourNode);
    static bool ValidateCoords(GridCoord coords);
    static GridCoord GetNeighbourCoords(GridCoord coords, Pathfinder::PathDirection direction);
    static GridCoord GetDirectionShift(Pathfinder::PathDirection direction);
    static Pathfinder::PathDirection FromToDirection(const Pathfinder::PathNode& node1,
                                                     const Pathfinder::PathNode& node2);
    static Pathfinder::PathDirection GetOppositeDirection(Pathfinder::PathDirection direction);

    // ---- state of the current test ----

    // The order in which a walk tries the neighbours of a cell; never changes.
    static constexpr std::array<Pathfinder::PathDirection, 4> DIRECTIONS = {
        Pathfinder::PathDirection::Up, Pathfinder::PathDirection::Down, Pathfinder::PathDirection::Left,
        Pathfinder::PathDirection::Right};

    static const Dunmoor::Level* Level() { return state.level; }
    static void SetLevel(const Dunmoor::Level* level) { state.level = level; }
    static PlayingField* Playground() { return state.playground; }
    static void SetPlayground(PlayingField* playground) { state.playground = playground; }
    static Dunmoor::PathMatrix<Pathfinder::PathNode>* PathMatrix() { return state.pathMatrix.get(); }
    static void SetPathMatrix(std::unique_ptr<Dunmoor::PathMatrix<Pathfinder::PathNode>> matrix) {
        state.pathMatrix = std::move(matrix);
    }
    static const std::vector<Pathfinder::StationaryPoint*>& StationaryPoints() { return state.stationaryPoints; }
    static void SetStationaryPoints(std::vector<Pathfinder::StationaryPoint*> points) {
        state.stationaryPoints = std::move(points);
    }
    static Pathfinder::StationaryPoint* Target() { return state.target; }
    static void SetTarget(Pathfinder::StationaryPoint* point) { state.target = point; }
    static Pathfinder::StationaryPoint* Finish() { return state.finish; }
    static void SetFinish(Pathfinder::StationaryPoint* point) { state.finish = point; }
    static Pathfinder::StationaryPoint* Start() { return state.start; }
    static void SetStart(Pathfinder::StationaryPoint* point) { state.start = point; }
    static const std::vector<Pathfinder::Path*>& Paths() { return state.paths; }
    static void SetPaths(std::vector<Pathfinder::Path*> paths) { state.paths = std::move(paths); }
    static const std::vector<Pathfinder::Path*>& FinishPaths() { return state.finishPaths; }
    static void SetFinishPaths(std::vector<Pathfinder::Path*> paths) { state.finishPaths = std::move(paths); }
    static const std::vector<Pathfinder::Path*>& StartPaths() { return state.startPaths; }
    static void SetStartPaths(std::vector<Pathfinder::Path*> paths) { state.startPaths = std::move(paths); }
    static const std::vector<Pathfinder::Path*>& GoldPaths() { return state.goldPaths; }
    static void SetGoldPaths(std::vector<Pathfinder::Path*> paths) { state.goldPaths = std::move(paths); }
    static const std::vector<Pathfinder::ComplexPath*>& ComplexPaths() { return state.complexPaths; }
    static void SetComplexPaths(std::vector<Pathfinder::ComplexPath*> chains) {
        state.complexPaths = std::move(chains);
    }
    static const std::vector<GridCoord>& MineCoords() { return state.mineCoords; }
    static void SetMineCoords(std::vector<GridCoord> mines) { state.mineCoords = std::move(mines); }

    // Where the current test makes its objects; a new one for every test.
    static const std::shared_ptr<Pathfinder::SearchArena>& Arena() { return state.arena; }

private:
    struct State {
        std::shared_ptr<Pathfinder::SearchArena> arena;
        const Dunmoor::Level* level = nullptr;
        PlayingField* playground = nullptr;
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

    static bool IsMineCell(GridCoord coords);
    static bool IsRailsCell(GridCoord coords);
    static Pathfinder::PathNode* TunnelEnd(const Pathfinder::PathNode& mineNode);
    static Kelvane::Random& RandomOf(const PlayingField& playground);
    static Route Share(Pathfinder::Path& path);
    static void RemovePath(Pathfinder::Path& path);

    static State state;
};

inline PathFinder::State PathFinder::state;

}  // namespace Kelvane::Dunmoor
