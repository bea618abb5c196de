#pragma once
// The answers file of a level folder (content/levels/answers.tsv): one row per level file, in play
// order, with its fewest moves and the swipes that solve it as `dunmoor-tool play` takes them,
//   0001-first-swipe.json<TAB>2<TAB>left left
// after a few `#` comment lines. The tests play every level by its row, so a level without one, or
// with a row its file no longer matches, fails them; `levels solve --answers FILE LEVEL` writes it.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace Kelvane::Tools {

// Puts the row of `levelFile` (its file name, `fewest` and `moves`) into the answers file at
// `answers`, replacing the row that file name had and keeping the rows in the byte order of their
// names; a missing answers file is started with its header. Returns why it could not, or empty.
std::string WriteLevelAnswer(const std::filesystem::path& answers, const std::filesystem::path& levelFile,
                             size_t fewest, std::string_view moves);

}  // namespace Kelvane::Tools
