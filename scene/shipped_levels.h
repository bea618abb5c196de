#pragma once
// The levels that ship with the game: every file of content/levels, in the order of the file
// names, compiled into the program so that no build reads a level file while it runs (the web
// build has no such files). Adding or changing a level file regenerates them at the next build.
#include <cstdint>
#include <span>
#include <string_view>

#include "level/levels_database.h"

namespace Kelvane::Dunmoor {

// One level file as it was embedded: its name (for messages), its text, and its row of the levels'
// answers file: the fewest swipes that solve it and one series of them ("left left").
struct ShippedLevelFile {
    std::string_view fileName;
    std::string_view text;
    int32_t fewestMoves = 0;
    std::string_view answer;
};

// The embedded files, in play order.
std::span<const ShippedLevelFile> ShippedLevelFiles();

// Level files read for play, in the given order: each as the level file reader checks it, and
// refused too when its board is solved as received (it would complete at the first touch), with
// its fewest swipes and answer. A bad file throws LevelFileError naming it.
LevelsDatabase PlayableLevels(std::span<const ShippedLevelFile> files);

// The embedded files read for play.
LevelsDatabase ShippedLevels();

}  // namespace Kelvane::Dunmoor
