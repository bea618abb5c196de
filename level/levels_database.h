#pragma once
// The levels in play order. Past the last level the order starts again at the first, while the
// caller's level index keeps counting. Plain data: the database a scene plays is published to
// that scene's engine (board/levels_in_use.h).
#include <cstdint>
#include <vector>

#include "level/level.h"

namespace Kelvane::Dunmoor {

class LevelsDatabase {
public:
    std::vector<Level> levels;

    LevelsDatabase() = default;
    explicit LevelsDatabase(std::vector<Level> playOrder) : levels(std::move(playOrder)) {}

    // levels[index mod count]. Throws std::out_of_range for an empty database or a negative index.
    const Level& LevelAt(int32_t index) const;
    int32_t LevelsCount() const { return int32_t(levels.size()); }
};

}  // namespace Kelvane::Dunmoor
