#pragma once
// Level files: one JSON object per level whose fields are the Level record's, arrays column-major
// (one {"ints": [...]} per column, bottom row first), coordinates as {"x": .., "z": ..}:
//
//   {"isLevelCorrect": true, "needUpdateShuffle": false, "size": {"x": 3, "z": 3},
//    "items": [{"ints": [3, 2, 1]}, ...], "itemsShuffled": [...], "extraProps": [...],
//    "start": {"x": 1, "z": 0}, "finish": {"x": 1, "z": 2}}
//
// The game relies on every level being well formed and checks nothing while it plays, so the
// loader checks everything up front: the shapes agree with `size`; every value is inside its
// encoding; each board (items and itemsShuffled) has exactly one Empty cell and Rails under the
// start, the finish, every gold bar and every mine; start is on the bottom row, finish on the
// top row and they differ; there are no mines or exactly two. A bad file is refused with one
// message naming the file, the field and, where there is one, the cell.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "level/level.h"
#include "level/levels_database.h"

namespace Kelvane::Dunmoor {

class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A cell as the messages about levels name it: "(x, z)".
std::string CellText(GridCoord c);

// `fileName` only labels the messages.
Level ParseLevel(std::string_view json, std::string_view fileName);

// Whether a level's board as the player receives it (itemsShuffled) is solved already. The
// completion rule belongs to the route search, which this library does not hold, so the reader
// of levels for play is handed one.
using SolvedAsReceivedTest = std::function<bool(const Level&)>;

// A level to play: ParseLevel's checks, and one more: a board solved as received is refused
// ("<file>: itemsShuffled: ..."), since it would complete at the player's first touch. The
// content tools read such boards with ParseLevel on purpose (levels check says whether one is).
Level ParsePlayableLevel(std::string_view json, std::string_view fileName, const SolvedAsReceivedTest& solved);
Level LoadLevelFile(const std::filesystem::path& file);
// Every *.json file of the folder, in the byte order of the file names. Other files are ignored;
// a folder without level files is refused.
std::vector<Level> LoadLevelFolder(const std::filesystem::path& folder);
LevelsDatabase LoadLevelsDatabase(const std::filesystem::path& folder);

}  // namespace Kelvane::Dunmoor
