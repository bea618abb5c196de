#pragma once
// dunmoor-tool autoplay: the real game played headless level after level by the solver's swipes,
// with the level index, the coins and the save file on disk checked after each level.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "level/levels_database.h"

namespace Kelvane::Tools {

struct AutoplayOptions {
    std::optional<int32_t> levels;  // none: every level of the database once
    std::filesystem::path saveDir;  // empty: a fresh temporary folder, removed at the end
    uint64_t seed = 0;              // the scene's random numbers; 0 is the engine's default
    bool reportMemory = false;
};

// Plays, printing a line per level and a summary to `out` and what failed to `err`; the exit
// status: 0, or 1 at the first failed check (or memory that grew, with reportMemory).
// `fileNames` name the database's levels in its order, for the lines (may be empty).
int RunAutoplay(const AutoplayOptions& options, Dunmoor::LevelsDatabase levels,
                const std::vector<std::string_view>& fileNames, std::FILE* out, std::FILE* err);

}  // namespace Kelvane::Tools
