#pragma once
// Everything a shipped level must be, checked before it ships. The game trusts its levels and
// tests nothing while it plays, so whatever could go wrong on a phone is asked here: the record's
// invariants, that the solved layout is solved and the board as received is not, that slides can
// solve it, that every skin the store sells can dress it, and that the completion test run after
// every slide stays cheap on the boards a player reaches.
//
// Each problem is one short sentence. A level that breaks an invariant gets only those problems:
// the later checks need a sound board.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "level/level.h"
#include "scene/environment_skins.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {

using LevelProblem = std::string;

// The skins the store sells in its Environment tab (their template names, in the asset's order)
// and the skins there are to dress a board with.
struct StoreSkins {
    std::vector<std::string> sold;
    std::vector<Dunmoor::SkinLook> catalogue;
};

// The shipped store asset's environment products, dummies left out, over SkinLooks().
StoreSkins ShippedStoreSkins();

// The largest board the game's pools are made for, portrait, and the smallest worth a level.
inline constexpr int32_t kMaxBoardWidth = 6;
inline constexpr int32_t kMaxBoardHeight = 8;
inline constexpr int32_t kMinBoardSide = 3;

struct ValidateOptions {
    // The slowest board the completion test may take, in milliseconds.
    double searchLimitMs = 2.0;
    int searchBoards = 300;
    uint64_t searchSeed = 1;
    bool measureSearch = true;
    uint64_t solverStateLimit = kDefaultStateLimit;
    // None: the shipped store and skins.
    std::optional<StoreSkins> storeSkins;
};

std::vector<LevelProblem> ValidateLevel(const Dunmoor::Level& level, const ValidateOptions& options = {});

// The file loaded as the game loads it, then ValidateLevel. A file the loader refuses has the one
// problem the loader names, without the file name the loader puts first.
std::vector<LevelProblem> ValidateLevelFile(const std::filesystem::path& file, const ValidateOptions& options = {});

}  // namespace Kelvane::Tools
