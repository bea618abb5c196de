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
    int32_t cells = 35;  // a 5 x 7 board
    int32_t goldItems = 4;
    int32_t mineObjects = 2;
    // The lead-in and lead-out tracks of a 5 x 5 board, side steps included, at most.
    int32_t rails = 26;
};

// Pools already under these names are replaced (their pieces destroyed).
void AddBoardPools(Engine& engine, const BoardTemplates& templates, const BoardPoolSizes& sizes = {});

}  // namespace Kelvane::Dunmoor
