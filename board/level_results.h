#pragma once
// The best result of every level the player has solved: the most stars and the fewest moves,
// kept in the save file under one key per level of the play order, "Level Result:<n>" for level
// number n (the first pass and every replay after it write the same key). One key per level
// rather than one record for all: a record holds only scalar fields, and each level's record
// is then checked and repaired on its own.
//
//   const LevelResult best = ReadLevelResult(saves, /*position*/ 0, /*par*/ 2);  // {3, 2} or {0, 0}
//   StarsFor(/*moves*/ 5, /*par*/ 2);                                          // 1
//
// Stars: 3 at par or better (moves <= par), 2 up to par + max(2, par / 2), 1 beyond; a level
// without a known par (0) gives 3 for any solve. 0 stars means not solved yet.
#include <cstdint>
#include <string>

#include "platform/framework/save_store/save_object.h"

namespace Kelvane {
class SaveStore;
}

namespace Kelvane::Dunmoor {

inline constexpr int32_t kMaxStars = 3;

int32_t StarsFor(int32_t moves, int32_t par);

struct LevelResult {
    int32_t stars = 0;  // 0: never solved
    int32_t best = 0;   // the fewest moves of a solve (0 while never solved)

    bool operator==(const LevelResult&) const = default;
};

// What the save file keeps of one level.
class LevelResultSave final : public RecordSave<LevelResultSave> {
public:
    int32_t stars = 0;
    int32_t best = 0;
    static auto Fields() {
        return std::tuple(SaveField("stars", &LevelResultSave::stars), SaveField("best", &LevelResultSave::best));
    }
};

// The save key of the level at `position` (zero-based) in the play order.
std::string LevelResultKey(int32_t position);

// The level's saved result. A record the game cannot use (stars outside 0..3, a negative move
// count) is repaired and reported (SaveStore::ReportRepair): the stars
// follow from the moves and the par when there are moves, and the level counts as unsolved
// when there are none.
LevelResult ReadLevelResult(SaveStore& saves, int32_t position, int32_t par);

// A solve's result merged into the saved one (the most stars, the fewest moves, each kept on
// its own); marks the save changed when it improved. Returns the result as saved now.
LevelResult RecordLevelResult(SaveStore& saves, int32_t position, int32_t par, int32_t moves);

}  // namespace Kelvane::Dunmoor
