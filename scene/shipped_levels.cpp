#include "scene/shipped_levels.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "level/level_file.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor {

namespace {

// The board model's completion test, the game's own rule. A board too large for a compact model
// (levels validate refuses to ship one) is one it cannot judge: the game plays it as it is.
bool SolvedAsReceived(const Level& level) {
    try {
        return BoardModel(level, LevelLayout::Shuffled).IsSolved();
    } catch (const std::invalid_argument&) {
        return false;
    }
}

}  // namespace

LevelsDatabase PlayableLevels(std::span<const ShippedLevelFile> files) {
    std::vector<Level> levels;
    levels.reserve(files.size());
    for (const ShippedLevelFile& file : files) {
        Level& level = levels.emplace_back(ParsePlayableLevel(file.text, file.fileName, SolvedAsReceived));
        level.fewestMoves = file.fewestMoves;
        level.answer = file.answer;
    }
    return LevelsDatabase(std::move(levels));
}

LevelsDatabase ShippedLevels() { return PlayableLevels(ShippedLevelFiles()); }

}  // namespace Kelvane::Dunmoor
