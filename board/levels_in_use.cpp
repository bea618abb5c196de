/*
 * Finds or creates the engine's single holder of the published levels database; both level queries
 * go through InUse, which throws std::logic_error while nothing is published.
 */
#include "board/levels_in_use.h"

#include <stdexcept>

namespace Kelvane::Dunmoor {

LevelsInUse& LevelsInUse::Of(Engine& engine) {
    if (auto* levels = engine.FindService<LevelsInUse>()) return *levels;
    return engine.AddService<LevelsInUse>();
}

const LevelsDatabase& LevelsInUse::InUse() const {
    if (!instance) throw std::logic_error("no LevelsDatabase is in use");
    return *instance;
}

const Level& LevelsInUse::GetLevel(int32_t index) const { return InUse().LevelAt(index); }

int32_t LevelsInUse::LevelsCount() const { return InUse().LevelsCount(); }

}  // namespace Kelvane::Dunmoor
