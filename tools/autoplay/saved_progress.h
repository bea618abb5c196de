#pragma once
// What the save file on disk says of the player's progress, set against what the game holds:
// the level index ("Level Number") and the coins (the coins currency's save object).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/save/save_file_data.h"

namespace Kelvane::Tools {

struct SavedProgress {
    std::optional<int32_t> levelIndex;  // none: no such save object, or not a number
    std::optional<int32_t> coins;
};

SavedProgress ReadSavedProgress(const SaveFileData& data);

// Reads the file with the save-file reader and lists every difference, one line each; empty
// when the file holds `levelIndex` and `coins`. A file that cannot be read is one difference.
std::vector<std::string> CompareSavedProgress(const std::filesystem::path& file, int32_t levelIndex, int32_t coins);

}  // namespace Kelvane::Tools
