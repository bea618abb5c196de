/*
 * Feeds the level reader fixtures, padded copies and texts held in memory, and compares either the
 * level that comes out or the refusal. Levels come in three ways: as a single file, as a folder
 * read in file-name order, and as a set of texts meant for play, which must also not be solved as
 * received. A refusal is a LevelFileError whose text begins with the file concerned, so the
 * expected message is built from the same path that is loaded. Two tests work in the system's
 * temporary folder and remove what they made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "level/level_file.h"
#include "scene/shipped_levels.h"

namespace Kelvane::Dunmoor {
namespace {

// Messages are later compared with this very string in front, so the reader has to report the path
// as given, not in a normalised form.
std::string Fixture(const std::string& name) {
    return std::string(DUNMOOR_SOURCE_DIR) + "/tests/board/fixtures/" + name;
}

// Catches LevelFileError alone. An exception of another type, such as one escaping from the JSON
// parser, passes through and fails the test instead of being taken for a refusal.
std::string RefusalOf(const std::string& file) {
    try {
        LoadLevelFile(file);
    } catch (const LevelFileError& e) {
        return e.what();
    }
    return "accepted";
}

TEST(LevelFile, ReadsEveryFieldColumnMajor) {
    const Level level = LoadLevelFile(Fixture("valid.json"));
    EXPECT_TRUE(level.isLevelCorrect);
    EXPECT_FALSE(level.needUpdateShuffle);
    EXPECT_EQ(level.size, (GridCoord{3, 3}));
    EXPECT_EQ(level.start, (GridCoord{1, 0}));
    EXPECT_EQ(level.finish, (GridCoord{1, 2}));
    ASSERT_EQ(level.itemsShuffled.size(), 3u);
    // Column 2 is {"ints": [1, 2, 0]}: the hole is at its top.
    EXPECT_EQ(level.itemsShuffled[2].ints, (std::vector<int32_t>{1, 2, 0}));
    // In the solved layout the hole is at (2, 1), in the shuffled one at (2, 2), so mixing up the
    // two arrays would show here.
    EXPECT_EQ(level.items[2].ints, (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(level.extraProps[0].ints, (std::vector<int32_t>{0, 0, 0}));
}

struct Refusal {
    const char* file;
    const char* message;  // after "<path>: "
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.file; }

class RefusedLevelFiles : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLevelFiles, NameTheFileTheFieldAndTheCell) {
    const std::string path = Fixture(std::string("invalid/") + GetParam().file);
    EXPECT_EQ(RefusalOf(path), path + ": " + GetParam().message);
}

// Cells are named (column, row): cell (2, 1) of itemsShuffled is itemsShuffled[2].ints[1]. The
// whole text is compared, so a change of wording in the reader has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    LevelFile, RefusedLevelFiles,
    ::testing::Values(
        Refusal{"not-json.json", "JSON: not valid JSON (byte 11)"},
        // Found by the level reader's fuzzer: the parser's out_of_range escaped the reader.
        Refusal{"number-overflow.json",
                "JSON: not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e400')"},
        Refusal{"not-an-object.json", "JSON: a level file holds one object"},
        Refusal{"unknown-field.json", "colour: not a field of a level"},
        Refusal{"missing-finish.json", "finish: missing"},
        Refusal{"bool-as-number.json", "isLevelCorrect: must be true or false, not 1"},
        Refusal{"size-zero.json", "size: a board has at least one column and one row, not (0, 3)"},
        Refusal{"coord-without-z.json", "start: must be {\"x\": column, \"z\": row}, not {\"x\":1}"},
        Refusal{"columns-missing.json", "itemsShuffled: 2 columns, but size.x is 3"},
        Refusal{"rows-missing.json", "extraProps column 1: 2 rows, but size.z is 3"},
        Refusal{"cell-type-unknown.json",
                "itemsShuffled cell (2, 1): 7 is not a cell type (0 Empty, 1 Movable, 2 Rails, 3 Static)"},
        Refusal{"extra-property-unknown.json",
                "extraProps cell (0, 2): 3 is not an extra property (0 Normal, 1 Gold, 2 Mine)"},
        Refusal{"cell-not-integer.json", "items cell (1, 1): 2.5 is not a 32-bit integer"},
        Refusal{"two-holes.json",
                "itemsShuffled cell (2, 2): a second Empty cell (the first is (0, 2)); a level has exactly one hole"},
        Refusal{"no-hole.json", "items: no Empty cell; a level has exactly one hole"},
        Refusal{"start-off-bottom-row.json", "start: (1, 1) is not on the bottom row (z = 0)"},
        Refusal{"finish-outside.json", "finish: (3, 2) lies outside the 3 x 3 board"},
        Refusal{"start-is-finish.json", "finish: (1, 0) is the start cell too"},
        Refusal{"start-not-rails.json", "itemsShuffled cell (0, 0): the start cell is Static; it must be Rails"},
        Refusal{"gold-on-movable.json",
                "extraProps cell (0, 1): a gold bar on a Movable cell of itemsShuffled; gold bars and mines stand "
                "on Rails cells"},
        Refusal{"one-mine.json", "extraProps cell (1, 0): the only mine; a level has no mine or two"},
        Refusal{"three-mines.json", "extraProps cell (2, 1): a third mine; a level has no mine or two"}),
    [](const ::testing::TestParamInfo<Refusal>& info) {
        std::string name;
        // A test name may hold letters, digits and underscores, so the name is cut at the first
        // dot and other characters are replaced: size-zero.json becomes size_zero. Two files that
        // come out alike would clash.
        for (const char* c = info.param.file; *c && *c != '.'; ++c) name += std::isalnum(*c) ? *c : '_';
        return name;
    });

TEST(LevelFile, FolderLoadsInFileNameOrderAndSkipsOtherFiles) {
    const std::vector<Level> levels = LoadLevelFolder(Fixture("order"));
    ASSERT_EQ(levels.size(), 3u);
    // Zeros in front make name order agree with number order: 0010 comes after 0002, where a plain
    // 10 would sort before 2.
    EXPECT_EQ(levels[0], LoadLevelFile(Fixture("order/0001-first.json")));
    EXPECT_EQ(levels[1], LoadLevelFile(Fixture("order/0002-second.json")));
    EXPECT_EQ(levels[2], LoadLevelFile(Fixture("order/0010-tenth.json")));
    EXPECT_NE(levels[0], levels[1]);
    EXPECT_NE(levels[1], levels[2]);
}

TEST(LevelFile, FolderWithABadLevelIsRefusedByThatFile) {
    try {
        LoadLevelFolder(Fixture("invalid"));
        FAIL() << "accepted";
    } catch (const LevelFileError& e) {
        // With position 0, rfind can match at the start alone, so this tests for a prefix. Of the
        // bad files listed above, bool-as-number.json comes first by name, so loading stops there.
        EXPECT_EQ(std::string(e.what()).rfind(Fixture("invalid/bool-as-number.json") + ": ", 0), 0u) << e.what();
    }
}

// The file is read in pieces: a level that straddles them, or ends far past the first, reads as the
// same level (whitespace around JSON is no content).
TEST(LevelFile, ALongFileReadsWhole) {
    std::ifstream fixture(Fixture("valid.json"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const Level expected = LoadLevelFile(Fixture("valid.json"));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "dunmoor-long-level.json";
    struct Padding {
        size_t before;
        size_t after;
    };
    // The paddings lie around multiples of 4096: 4090 starts the level 6 bytes before the first,
    // 4096 exactly on it, and 12283 starts it 5 bytes before 3 * 4096 = 12288. The 20000 line
    // breaks put the end of the file far behind the level's last byte.
    for (const Padding p : {Padding{4090, 0}, Padding{4096, 4096}, Padding{0, 20000}, Padding{12283, 1}}) {
        {
            // The inner block closes the stream before the file is loaded, so that buffered text
            // has reached it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << std::string(p.before, ' ') << text << std::string(p.after, '\n');
        }
        EXPECT_EQ(LoadLevelFile(file), expected) << p.before << " before, " << p.after << " after";
    }
    std::filesystem::remove(file);
}

std::string FixtureText(const std::string& name) {
    std::ifstream in(Fixture(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A board solved as the player receives it completes at the first touch: the game refuses to
// play it, while the content tools read it (levels check says that it is solved).
TEST(LevelFile, ALevelForPlaySolvedAsReceivedIsRefused) {
    const std::string solved = FixtureText("solved-two-routes.json");
    const std::string valid = FixtureText("valid.json");
    ASSERT_FALSE(solved.empty());
    EXPECT_NO_THROW(ParseLevel(solved, "solved-two-routes.json"));
    const ShippedLevelFile files[] = {{"valid.json", valid, 0, ""}, {"solved-two-routes.json", solved, 0, ""}};
    try {
        PlayableLevels(files);
        FAIL() << "a level solved as received was accepted for play";
    } catch (const LevelFileError& e) {
        EXPECT_STREQ(e.what(),
                     "solved-two-routes.json: itemsShuffled: solved as the player receives it; a level needs at least "
                     "one move");
    }
    // One that needs a move plays, read as the level file reader reads it.
    const LevelsDatabase playable = PlayableLevels(std::span(files, 1));
    ASSERT_EQ(playable.levels.size(), 1u);
    EXPECT_EQ(playable.levels[0], ParseLevel(valid, "valid.json"));
    // The test is asked about the level as read.
    const Level asRead = ParseLevel(solved, "solved-two-routes.json");
    int asked = 0;
    // The answer false means not solved, so the text that PlayableLevels refused is accepted here:
    // the callback decides this rule. It must be asked once, with the level already parsed.
    EXPECT_NO_THROW(ParsePlayableLevel(solved, "solved-two-routes.json", [&](const Level& level) {
        ++asked;
        EXPECT_EQ(level, asRead);
        return false;
    }));
    EXPECT_EQ(asked, 1);
}

TEST(LevelFile, MissingFileOrEmptyFolderIsRefused) {
    EXPECT_EQ(RefusalOf(Fixture("no-such-level.json")), Fixture("no-such-level.json") + ": file: cannot be read");
    // A folder opens but does not read.
    EXPECT_EQ(RefusalOf(Fixture("order")), Fixture("order") + ": file: cannot be read");
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "dunmoor-no-levels";
    std::filesystem::create_directories(empty);
    EXPECT_THROW(LoadLevelFolder(empty), LevelFileError);
    EXPECT_THROW(LoadLevelFolder(empty / "missing"), LevelFileError);
    // This deletes the folder only while it is empty. As create_directories accepts a folder that
    // is already there, the test can run again after being cut short.
    std::filesystem::remove(empty);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
