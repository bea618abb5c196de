#pragma once
// The level in progress: which level the board belongs to and the slides made on it since it was
// loaded, kept in the save file so that a reload, a closed tab or a killed app finds the board as
// the player left it, with its moves and its undo history. It is rewritten at every move and undo
// and with every level load (a new level starts with none), and a solved level writes it empty
// ahead, in the same write as the move to the next level.
//
//   const auto slides = LevelProgress::Read(engine, levelIndex);  // before the board is built
//   ... build the level ...
//   if (slides) board.Resume(*slides);
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/framework/save_store/save_object.h"
#include "rules/swipe_direction.h"

namespace Kelvane {
class Engine;
}

namespace Kelvane::Dunmoor {

// {"levelIndex":3,"swipes":"left up left"}; no slides: {"levelIndex":-1,"swipes":""} when new.
class LevelInProgressSave final : public RecordSave<LevelInProgressSave> {
public:
    int32_t levelIndex = -1;
    std::string swipes;
    static auto Fields() {
        return std::tuple(SaveField("levelIndex", &LevelInProgressSave::levelIndex),
                          SaveField("swipes", &LevelInProgressSave::swipes));
    }
};

namespace LevelProgress {

inline constexpr const char* kSaveKey = "Level In Progress";

// The slides the save holds for the level of `levelIndex`: nothing when it holds none for that
// level, or text that is no list of swipes (reported as a repair).
std::optional<std::vector<SwipeDirection>> Read(Engine& engine, int32_t levelIndex);
// The slides made on the level of `levelIndex`, as the save keeps them; a change is written at
// the end of the frame.
void Write(Engine& engine, int32_t levelIndex, const std::vector<SwipeDirection>& slides);
// The slides kept for the level of `levelIndex` cannot be played (`why`): reported as a repair,
// and the record emptied.
void Refuse(Engine& engine, int32_t levelIndex, const std::string& why);
// The board is solved: every write until Settle holds no slides, as the next level will start.
void AnticipateSolved(Engine& engine);
void Settle(Engine& engine);

}  // namespace LevelProgress

}  // namespace Kelvane::Dunmoor
