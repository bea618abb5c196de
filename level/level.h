#pragma once
// One authored level: the board as the player receives it, plus where the route starts and ends.
// Arrays are column-major: `itemsShuffled[x].ints[z]` is the cell at column x, row z.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

struct Level {
    // One column of cell values.
    struct IntArray {
        std::vector<int32_t> ints;

        IntArray() = default;
        // Takes the list over instead of copying it.
        explicit IntArray(std::vector<int32_t> list) : ints(std::move(list)) {}
        friend bool operator==(const IntArray&, const IntArray&) = default;
    };

    bool isLevelCorrect = false;     // authoring flag, never read by the game
    bool needUpdateShuffle = false;  // authoring flag, never read by the game
    GridCoord size;                  // x = columns, z = rows
    std::vector<IntArray> items;     // the solved layout the board was shuffled from
    std::vector<IntArray> itemsShuffled;
    std::vector<IntArray> extraProps;
    GridCoord start;   // bottom row: the lead-in track arrives below it
    GridCoord finish;  // top row: the lead-out track leaves above it
    // Not in the level file but beside it, in the levels' answers file: the fewest swipes that
    // solve the board (its par; 0 when unknown) and one series of that many, as swipe names
    // separated by spaces ("left left"; empty when unknown).
    int32_t fewestMoves = 0;
    std::string answer;

    friend bool operator==(const Level&, const Level&) = default;
};

}  // namespace Kelvane::Dunmoor
