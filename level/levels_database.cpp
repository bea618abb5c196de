/*
 * Sends the static lookups through the database in use to its own list, throwing when there is
 * none instead of following a null pointer.
 */
#include "level/levels_database.h"

#include <stdexcept>
#include <string>

namespace Kelvane::Dunmoor {

namespace {

const LevelsDatabase& InUse() {
    if (!LevelsDatabase::instance) throw std::logic_error("no LevelsDatabase is in use");
    return *LevelsDatabase::instance;
}

}  // namespace

LevelsDatabase::~LevelsDatabase() {
    // Destroying a temporary or a copy leaves another database's registration alone.
    if (instance == this) instance = nullptr;
}

const Level& LevelsDatabase::GetLevel(int32_t index) { return InUse().LevelAt(index); }

int32_t LevelsDatabase::LevelsCount() { return int32_t(InUse().levels.size()); }

const Level& LevelsDatabase::LevelAt(int32_t index) const {
    if (levels.empty()) throw std::out_of_range("LevelsDatabase holds no level");
    if (index < 0) throw std::out_of_range("level index " + std::to_string(index) + " is negative");
    // With 3 levels, index 7 gives levels[1].
    return levels[size_t(index) % levels.size()];
}

}  // namespace Kelvane::Dunmoor
