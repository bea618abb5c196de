#include "board/level_results.h"

#include <algorithm>

#include "platform/framework/save_store/save_store.h"

namespace Kelvane::Dunmoor {

int32_t StarsFor(int32_t moves, int32_t par) {
    if (par <= 0 || moves <= par) return 3;
    // A little slack over par that grows with the level's length: a long level forgives a few
    // detours more than a two-move one.
    if (moves <= par + std::max(2, par / 2)) return 2;
    return 1;
}

std::string LevelResultKey(int32_t position) { return "Level Result:" + std::to_string(int64_t(position) + 1); }

LevelResult ReadLevelResult(SaveStore& saves, int32_t position, int32_t par) {
    const std::string key = LevelResultKey(position);
    LevelResultSave& saved = saves.Get<LevelResultSave>(key);
    LevelResult result{saved.stars, saved.best};
    // A move count below 0 tells nothing of the solve: the level counts as unsolved.
    if (result.best < 0) result = {};
    if (result.stars < 0 || result.stars > kMaxStars) result.stars = result.best > 0 ? StarsFor(result.best, par) : 0;
    if (result.stars == 0) result.best = 0;
    if (result.stars != saved.stars || result.best != saved.best) {
        saves.ReportRepair(key, "the result {stars " + std::to_string(saved.stars) + ", best " +
                                    std::to_string(saved.best) + "} cannot be; it is {stars " +
                                    std::to_string(result.stars) + ", best " + std::to_string(result.best) + "} now");
        saved.stars = result.stars;
        saved.best = result.best;
        saves.MarkChanged();
    }
    return result;
}

LevelResult RecordLevelResult(SaveStore& saves, int32_t position, int32_t par, int32_t moves) {
    const LevelResult before = ReadLevelResult(saves, position, par);
    LevelResult after = before;
    after.stars = std::max(before.stars, StarsFor(moves, par));
    after.best = before.stars == 0 ? std::max(moves, 0) : std::min(before.best, std::max(moves, 0));
    if (after == before) return after;
    LevelResultSave& saved = saves.Get<LevelResultSave>(LevelResultKey(position));
    saved.stars = after.stars;
    saved.best = after.best;
    saves.MarkChanged();
    return after;
}

}  // namespace Kelvane::Dunmoor
