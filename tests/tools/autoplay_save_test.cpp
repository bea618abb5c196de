// The check of the save file on disk against the game's progress: it must catch a save that
// did not follow the game, on its own and after a level of the real game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/game_controller.h"
#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/string_hash.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/headless_game.h"
#include "tests/support/level_text.h"
#include "tools/autoplay/level_play.h"
#include "tools/autoplay/saved_progress.h"

namespace Kelvane::Tools {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Checks CompareSavedProgress, which takes a save file's path, the game's level index and its
// coins, and answers one line of text for each value that differs. Two tests work on the file
// alone: one writes save objects by hand, the other leaves the file out. The last plays a level in
// a headless game and compares before and after the store is flushed. Each test has its own
// folder, emptied before it starts and removed when it ends.
class AutoplaySaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Set while the fixture is built, before SetUp uses it. The test's name in the path keeps the
    // tests of this fixture out of each other's folders.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dunmoor_autoplay_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// A save object carries the hash of its key, not the key's text. The JSON goes in as given, so a
// case can store a value of the wrong type, such as "1" in quotes.
SaveObjectContainer Saved(const char* key, const char* json) { return {StringToHash(key), json, false}; }

// Every case is held against a game at index 1 with 10 coins. A missing object and a value of the
// wrong type both read as "nothing", not as 0, and the level's line comes before the coins' line.
TEST_F(AutoplaySaveTest, EveryValueTheFileDoesNotShareWithTheGameIsADifference) {
    const struct {
        const char* name;
        std::vector<SaveObjectContainer> saved;
        std::vector<const char*> differences;
    } cases[] = {
        {"advanced with the game",
         {Saved("Level Number", R"({"value":1})"), Saved("currency:0", R"({"amount":10})")},
         {}},
        {"not advanced",
         {Saved("Level Number", R"({"value":0})"), Saved("currency:0", R"({"amount":0})")},
         {R"(the save file holds "Level Number" 0, the game 1)",
          R"(the save file holds 0 coins ("currency:0"), the game 10)"}},
        {"the index advanced, the coins not",
         {Saved("currency:0", R"({"amount":0})"), Saved("Level Number", R"({"value":1})")},
         {R"(the save file holds 0 coins ("currency:0"), the game 10)"}},
        {"no such save objects",
         {Saved("Store Type: Environment", R"({"value":"x"})")},
         {R"(the save file holds "Level Number" nothing, the game 1)",
          R"(the save file holds nothing coins ("currency:0"), the game 10)"}},
        {"a value that is not a whole number",
         {Saved("Level Number", R"({"value":"1"})"), Saved("currency:0", R"({"amount":10})")},
         {R"(the save file holds "Level Number" nothing, the game 1)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveFileData data;
        data.saveObjects = c.saved;
        // Each case writes to the same path, so the comparison below sees this case's objects and
        // not the last one's.
        WriteSaveFile(folder / "save", data);
        const std::vector<std::string> differences = CompareSavedProgress(folder / "save", 1, 10);
        // The expected texts become strings first, so that the comparison is of characters and not
        // of pointers. Wording, number and order must all match.
        EXPECT_EQ(differences, std::vector<std::string>(c.differences.begin(), c.differences.end()));
    }
}

TEST_F(AutoplaySaveTest, AFileThatCannotBeReadIsADifference) {
    // SetUp leaves the folder empty, so there is no file at this path. ElementsAre with one
    // matcher also demands that nothing else is reported.
    EXPECT_THAT(CompareSavedProgress(folder / "save", 1, 10), ElementsAre(HasSubstr("cannot be read")));
}

TEST_F(AutoplaySaveTest, ASaveWrittenBeforeTheLevelDoesNotPassForOneWrittenAfterIt) {
    Dunmoor::GameSceneOptions options;
    options.saves.folder = folder;
    const Dunmoor::Level level = Dunmoor::Testing::TextLevel({". R .", ". E R", ". R ."}, {1, 0}, {1, 2});
    Dunmoor::HeadlessGame game(options, Dunmoor::LevelsDatabase({level, level}));
    game.Step();
    SaveStore& saves = SaveStore::Of(game.GetEngine());
    // Puts the starting progress on disk, index 0 and 0 coins, which the first comparison below
    // expects to find still there.
    ASSERT_TRUE(saves.FlushNow());
    // The game writes its progress as it changes: with automatic saving off the file stays the
    // one written before the level.
    saves.Init(/*autoSave*/ false, /*clearSave*/ false, /*timeOverride*/ -1.0f);

    // The rails tile at (2, 1) slides left into the hole at (1, 1) and completes the middle
    // column.
    const LevelOutcome outcome = PlayLevel(game, level, std::vector<SwipeDirection>{SwipeDirection::Left});
    ASSERT_TRUE(outcome.Ok()) << outcome.failure;
    const int32_t index = Dunmoor::GameController::CurrentLevelIndex(game.GetEngine());
    const int32_t coins = Dunmoor::GameController::Coins(game.GetEngine());
    // Both values must have moved away from the 0 on disk, or the stale file would have nothing to
    // differ in.
    ASSERT_EQ(index, 1);
    ASSERT_GT(coins, 0);
    EXPECT_THAT(CompareSavedProgress(saves.FilePath(), index, coins),
                ElementsAre(HasSubstr(R"("Level Number" 0, the game 1)"), HasSubstr("holds 0 coins")));

    // An explicit flush still writes with automatic saving off. The same comparison then finds
    // nothing, so the differences above came from the stale file alone.
    ASSERT_TRUE(saves.FlushNow());
    EXPECT_THAT(CompareSavedProgress(saves.FilePath(), index, coins), IsEmpty());
}

}  // namespace
}  // namespace Kelvane::Tools
