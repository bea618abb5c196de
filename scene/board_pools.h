#pragma once
// The board's pools, as the scene's pool handler sets them up: the templates are registered with
// the engine, and the pool registry gets one pool per template under the template's name. Every
// pool grows when it is used up; the sizes say how many pieces are made ahead, asleep.
#include <cstdint>

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

struct BoardTemplates;

struct BoardPoolSizes {
    // Enough for the largest board a level may have, 6 x 8, so that no level makes pieces while it
    // loads: its cells, and its lead-in and lead-out tracks at their longest (8 + 11 rows, each
    // with a side step, 38 pieces). The tracks turn at random, so a smaller pool would grow at
    // whichever load first drew more side steps.
    int32_t cells = 48;
    int32_t goldItems = 4;
    int32_t mineObjects = 2;
    int32_t rails = 38;
};

// Pools already under these names are replaced (their pieces destroyed).
void AddBoardPools(Engine& engine, const BoardTemplates& templates, const BoardPoolSizes& sizes = {});

}  // namespace Kelvane::Dunmoor
