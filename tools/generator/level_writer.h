#pragma once
// A level as the text of a level file (level/level_file.h reads it back): one field per line in
// the record's order, one column per line, so that a changed cell shows as a changed line.
#include <string>

#include "level/level.h"

namespace Kelvane::Tools {

std::string LevelFileText(const Dunmoor::Level& level);

}  // namespace Kelvane::Tools
