#pragma once
// The solved board a level is shuffled from. The route is a "snake": a chain of cells from the
// finish to the start in which no cell touches another except its neighbours in the chain, so
// that it draws as clean straights and turns. With mines a stretch of it is cut out: the cell
// before the stretch and the cell after it become the two mines, and the route goes on through
// the tunnel. Gold bars stand on route cells between the ends. Around the route: decoy rails
// (never joining the two halves of a tunnelled route, which would make the tunnel needless),
// plain tiles, static ground, and one hole, placed so that every tile that slides stays
// reachable by the hole.
#include <cstdint>
#include <optional>
#include <vector>

#include "level/level.h"
#include "platform/engine/math.h"
#include "tools/generator/seeded_random.h"

namespace Kelvane::Tools {

struct LayoutRequest {
    GridCoord size{3, 3};
    int32_t gold = 0;
    int32_t mines = 0;  // 0 or 2
};

struct SolvedLayout {
    // items and itemsShuffled both hold the solved layout.
    Dunmoor::Level level;
    std::vector<GridCoord> route;  // finish first, start last; the two mines side by side
};

// One try at a layout; nullopt when the drawn route or its surroundings did not fit.
std::optional<SolvedLayout> MakeSolvedLayout(const LayoutRequest& request, SeededRandom& random);

}  // namespace Kelvane::Tools
