#pragma once
// The levels in play order. Past the last level the order starts again at the first, while the
// caller's level index keeps counting.
#include <cstdint>
#include <vector>

#include "level/level.h"

namespace Kelvane::Dunmoor {

class LevelsDatabase {
public:
    // The database in use; set by the game flow at start-up, or by Init().
    static inline LevelsDatabase* instance = nullptr;

    std::vector<Level> levels;

    LevelsDatabase() = default;
    explicit LevelsDatabase(std::vector<Level> playOrder) : levels(std::move(playOrder)) {}
    LevelsDatabase(const LevelsDatabase&) = default;
    LevelsDatabase& operator=(const LevelsDatabase&) = default;
    LevelsDatabase(LevelsDatabase&&) = default;
    LevelsDatabase& operator=(LevelsDatabase&&) = default;
    // A database that goes away stops being the one in use, so `instance` never dangles.
    ~LevelsDatabase();

    void Init() { instance = this; }

    // levels[index mod count] of the database in use. Throws std::logic_error when no database
    // is in use and std::out_of_range for an empty database or a negative index.
    static const Level& GetLevel(int32_t index);
    static int32_t LevelsCount();

    const Level& LevelAt(int32_t index) const;
};

}  // namespace Kelvane::Dunmoor
