#pragma once
// A quick look for any route at all, asked before the completion test enumerates every route.
//
// Most boards a move leaves are far from solved, and the full enumeration (every simple path
// between stationary points, then every chain of them) pays its whole exponential price to say
// so. This look needs one route, not all of them: a depth-first walk from the finish over the
// same steps the search takes (into adjacent Rails cells, through the tunnel between exactly two
// mines), using no cell twice, that must reach the start last and every gold bar before it. At
// every cell it prunes with a flood fill (every gold bar still to visit and the start must be
// reachable over unused cells without passing the start) and a degree test (a gold bar still to
// visit needs a way in and a different way out).
//
// The answer is NoRoute only when no route exists. MaybeRoute means a route was found, the walk
// ran out of its step budget, or the board is one it does not model (more than 64 cells, a start
// outside the board or on the finish, a field of another size than the level): the full search
// decides those. It reads the board and draws no random numbers.
//
// LookForRoutes walks on past the first route, until it finds a second one or has seen every way
// on, and so also tells a board with exactly one route, handing back that route's cells. Routes
// are counted as the search counts its candidates: as distinct sequences of cells, so the tunnel
// between two neighbouring mines is the same route as the ordinary step between them.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

class BoardModel;
struct Level;

class RoutePrecheck {
public:
    RoutePrecheck() = delete;

    enum class Verdict : int32_t { NoRoute = 0, MaybeRoute = 1 };

    // Cells the walk may step onto before it answers MaybeRoute: a cap on what the look adds to
    // the full search (some 40 ns a step on a 6 x 8 board, so about 4 ms) where it cannot decide.
    // Random boards of the game's sizes without a route are proven so in a few hundred steps;
    // boards that take thousands are ones the full search needs seconds for.
    static constexpr int32_t kStepBudget = 100000;

    static Verdict Check(const Dunmoor::Level& level, const BoardModel& playground, int32_t stepBudget = kStepBudget);

    struct Look {
        Verdict verdict = Verdict::MaybeRoute;
        // The board's only route, finish first and start last, when the look proved there is
        // exactly one; empty otherwise (none, several, out of steps, or a board it does not model).
        std::vector<GridCoord> onlyRoute;
    };
    // The same look, walking on past the first route within the same step budget.
    static Look LookForRoutes(const Dunmoor::Level& level, const BoardModel& playground,
                              int32_t stepBudget = kStepBudget);
};

}  // namespace Kelvane::Dunmoor
