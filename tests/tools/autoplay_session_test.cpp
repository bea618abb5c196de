// The autoplay run over a database: its lines, its levels wrapping past the last one, the save
// it leaves for the next run, and the exit status of a level it cannot play.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/save/save_file_io.h"
#include "platform/framework/save/save_file_reader.h"
#include "tests/support/level_text.h"
#include "tools/autoplay/autoplay_session.h"
#include "tools/autoplay/saved_progress.h"

namespace Kelvane::Tools {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// What a run printed to each stream.
struct Printed {
    int status = 0;
    std::string out;
    std::string err;
};

// Reads from the start, because writing left the position at the end, and closes the file, which
// also deletes a temporary one. The file cannot be used after this call.
std::string Contents(std::FILE* file) {
    std::string text;
    std::rewind(file);
    // The character is kept as an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(file)) != EOF;) text += char(c);
    std::fclose(file);
    return text;
}

// Runs one whole session with temporary files in place of the two output streams, so that a test
// can check the status and both texts together.
Printed Autoplay(const AutoplayOptions& options, std::vector<Dunmoor::Level> levels,
                 const std::vector<std::string_view>& names) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Printed printed;
    printed.status = RunAutoplay(options, Dunmoor::LevelsDatabase(std::move(levels)), names, out, err);
    printed.out = Contents(out);
    printed.err = Contents(err);
    return printed;
}

// Only cleans up: no folder is created beforehand, so making the save directory is left to the
// run.
class AutoplaySessionTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dunmoor_autoplay_session_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Two swipes (up, left) and one swipe (left).
Dunmoor::Level TwoSwipes() { return Dunmoor::Testing::TextLevel({". R .", ". E .", ". R R"}, {1, 0}, {1, 2}); }
// The left swipe brings the rails tile at (2, 1) into the hole at (1, 1), which completes the
// column from (1, 0) to (1, 2).
Dunmoor::Level OneSwipe() { return Dunmoor::Testing::TextLevel({". R .", ". E R", ". R ."}, {1, 0}, {1, 2}); }

// Three levels over a database of two: index 2 plays level 2 % 2 = 0 again, and the second run's
// index 3 plays level 3 % 2 = 1.
TEST_F(AutoplaySessionTest, LevelsWrapPastTheLastAndTheSaveCarriesTheRunOn) {
    AutoplayOptions options;
    options.levels = 3;
    options.saveDir = folder / "saves";
    const Printed first = Autoplay(options, {TwoSwipes(), OneSwipe()}, {"two.json", "one.json"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    // The match covers the whole output, with patterns only for times and frames. The coins are a
    // running balance, 10 more per level, and the moves add up to 2 + 1 + 2 = 5.
    EXPECT_THAT(first.out, MatchesRegex("index 0  two\\.json  moves 2  game [0-9.]+ s  coins 10\n"
                                        "index 1  one\\.json  moves 1  game [0-9.]+ s  coins 20\n"
                                        "index 2  two\\.json  moves 2  game [0-9.]+ s  coins 30\n"
                                        "autoplay: 3 levels played, 5 moves, game time [0-9.]+ s, "
                                        "wall time [0-9.]+ s, [0-9]+ frames\n"));
    const SavedProgress saved =
        ReadSavedProgress(DecodeSaveFile(ReadWholeFile(options.saveDir / "save", kMaxSaveFileBytes)));
    // The saved index keeps counting past the database's end; it is not wrapped to 1.
    EXPECT_EQ(saved.levelIndex, 3);
    EXPECT_EQ(saved.coins, 30);

    options.levels = 1;
    // The options still name the same save directory, so this run continues at index 3 with 30
    // coins. With no names given, its line leaves the file name out.
    const Printed again = Autoplay(options, {TwoSwipes(), OneSwipe()}, {});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_THAT(again.out, ContainsRegex("^index 3  moves 1  game [0-9.]+ s  coins 40\n"));
}

TEST_F(AutoplaySessionTest, ALevelItCannotSolveStopsTheRunWithStatusOne) {
    AutoplayOptions options;
    options.saveDir = folder;
    // A route from (0, 0) to (2, 1) covers at least four cells, and the board has two rails tiles.
    const Dunmoor::Level unsolvable = Dunmoor::Testing::MakeLevel({". . R", "R E ."}, {0, 0}, {2, 1});
    const Printed printed = Autoplay(options, {OneSwipe(), unsolvable, OneSwipe()}, {"a.json", "b.json", "c.json"});
    EXPECT_EQ(printed.status, 1);
    // The level won before the failure keeps its line and is counted in the summary; the third
    // level is never reached.
    EXPECT_THAT(printed.out, MatchesRegex("index 0  a\\.json  moves 1 .*\nautoplay: 1 levels played, .*"));
    EXPECT_EQ(printed.err, "autoplay: b.json: level index 1: no slides solve the level\n");
}

}  // namespace
}  // namespace Kelvane::Tools
