/*
 * Converts a board's slides to and from the text of a single save record. Read returns the slides
 * only if the record belongs to the asked level, and passes text it cannot parse to Refuse, which
 * empties the record. Write and Refuse edit the record in place, so each has to mark the store as
 * changed afterwards.
 */
#include "board/level_progress.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/framework/save_store/save_store.h"

namespace Kelvane::Dunmoor::LevelProgress {

namespace {

LevelInProgressSave& Record(Engine& engine) { return SaveStore::Of(engine).Get<LevelInProgressSave>(kSaveKey); }

}  // namespace

std::optional<std::vector<SwipeDirection>> Read(Engine& engine, int32_t levelIndex) {
    const LevelInProgressSave& record = Record(engine);
    // A record for another level, or one without swipes, is an ordinary "nothing kept" and is not
    // reported as a repair.
    if (record.levelIndex != levelIndex || record.swipes.empty()) return std::nullopt;
    std::optional<std::vector<SwipeDirection>> slides = ParseSwipes(record.swipes);
    // The message takes its copy of the text before Refuse clears the record; the empty result is
    // then returned as it is.
    if (!slides) Refuse(engine, levelIndex, "\"" + record.swipes + "\" is not a list of swipes");
    return slides;
}

void Write(Engine& engine, int32_t levelIndex, const std::vector<SwipeDirection>& slides) {
    LevelInProgressSave& record = Record(engine);
    std::string swipes = MovesText(slides);
    // A level with no slides is kept as no level, so that an untouched board writes nothing new.
    const int32_t index = slides.empty() ? -1 : levelIndex;
    // Both fields are compared, since the same swipes on a different level are still a change to
    // save.
    if (record.levelIndex == index && record.swipes == swipes) return;
    record.levelIndex = index;
    record.swipes = std::move(swipes);
    SaveStore::Of(engine).MarkChanged();
}

void Refuse(Engine& engine, int32_t levelIndex, const std::string& why) {
    LevelInProgressSave& record = Record(engine);
    SaveStore::Of(engine).ReportRepair(kSaveKey, "the slides of level index " + std::to_string(levelIndex) + ": " +
                                                     why + "; the level starts as loaded");
    record.levelIndex = -1;
    record.swipes.clear();
    SaveStore::Of(engine).MarkChanged();
}

void AnticipateSolved(Engine& engine) {
    Record(engine);  // asked for in this run, as Anticipate requires
    SaveStore::Of(engine).Anticipate(kSaveKey, [](Json& fields) {
        fields["levelIndex"] = -1;
        fields["swipes"] = "";
    });
}

void Settle(Engine& engine) { SaveStore::Of(engine).Settle(kSaveKey); }

}  // namespace Kelvane::Dunmoor::LevelProgress
