/*
 * Parses the embedded level texts in order, so levels keep their files' positions; one bad file
 * stops the whole load.
 */
#include "scene/shipped_levels.h"

#include <utility>
#include <vector>

#include "level/level_file.h"

namespace Kelvane::Dunmoor {

LevelsDatabase ShippedLevels() {
    std::vector<Level> levels;
    levels.reserve(ShippedLevelFiles().size());
    for (const ShippedLevelFile& file : ShippedLevelFiles()) levels.push_back(ParseLevel(file.text, file.fileName));
    return LevelsDatabase(std::move(levels));
}

}  // namespace Kelvane::Dunmoor
