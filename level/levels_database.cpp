/*
 * Turns a caller's ever-growing level index into a stored level, rejecting bad input before the
 * wrap-around.
 */
#include "level/levels_database.h"

#include <stdexcept>
#include <string>

namespace Kelvane::Dunmoor {

const Level& LevelsDatabase::LevelAt(int32_t index) const {
    if (levels.empty()) throw std::out_of_range("LevelsDatabase holds no level");
    if (index < 0) throw std::out_of_range("level index " + std::to_string(index) + " is negative");
    // Needs both checks above: an empty list would divide by zero, and a negative index would cast
    // to a huge one. With 3 levels, index 7 gives levels[1].
    return levels[size_t(index) % levels.size()];
}

}  // namespace Kelvane::Dunmoor
