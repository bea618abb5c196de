#pragma once
// One level played through the real game, by the swipes a player would make: from the first
// touch of the board the game has loaded to the load of the next one. Each swipe is checked
// against a board model of the level the driver believes is loaded (the game's cells and its
// board controller's own model both), so a swipe the game does not take, a board that differs
// from the level or a level that does not end is caught where it happens, not levels later.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "level/level.h"
#include "scene/headless_game.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

struct LevelPlayed {
    int32_t levelIndex = 0;    // the game's index when the level began
    int32_t moves = 0;         // swipes made
    double gameSeconds = 0.0;  // game time from the first touch to the next level's load
    uint64_t frames = 0;
    int32_t reward = 0;  // what the game pays for the level
    int32_t coinsBefore = 0;
    int32_t coins = 0;  // the balance once the next level is loaded
};

struct LevelOutcome {
    LevelPlayed played;
    std::string failure;  // what differed, in words; empty when the level went as it should
    bool Ok() const { return failure.empty(); }
};

// Game seconds a swipe may take to play out: the slide, or the whole completion sequence.
inline constexpr float kSwipeSettleSeconds = 60.0f;

// Plays `moves` on the board the game shows behind its menu, taking `level` to be the level it
// has loaded. Afterwards the index must be one more and the coins more by the game's reward.
// An empty list is a board solved as loaded: the first touch is a tap on the tap-to-play surface.
LevelOutcome PlayLevel(Dunmoor::HeadlessGame& game, const Dunmoor::Level& level, std::span<const SwipeDirection> moves,
                       float settleSeconds = kSwipeSettleSeconds);

// The solver's fewest swipes for the level as the player receives it, or why there are none.
struct LevelSolution {
    std::vector<SwipeDirection> moves;
    std::string failure;  // empty when `moves` solve the level
};
LevelSolution SolveLevel(const Dunmoor::Level& level);

}  // namespace Kelvane::Tools
