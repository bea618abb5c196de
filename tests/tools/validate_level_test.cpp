// The level validator: every broken fixture fails with its own one problem; level records broken
// in ways the loader would refuse (as a generator might make them) are caught too; the store's
// skins must dress the board; the cost check reports a costly search and passes a cheap one
// without any time near the limit deciding.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "level/level_file.h"
#include "tests/support/level_text.h"
#include "tools/validate/level_validator.h"
#include "tools/validate/route_search_cost.h"

namespace Kelvane::Tools {
namespace {

using Dunmoor::Level;
using Dunmoor::SkinLook;
using Dunmoor::Testing::MakeLevel;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Runs the level validator over tables of cases and compares the problems it answers as text.
// Fixture files go through ValidateLevelFile with the search measured; level records are built in
// memory from Straight(), changed in one way and passed to ValidateLevel, with the measurement off
// except in the cost test. Every case builds its own level and options, so no case depends on
// another or on their order. The last tests call MeasureRouteSearch directly and check how many
// boards it timed and how its figures relate.
const std::string kBroken = std::string(DUNMOOR_SOURCE_DIR) + "/tests/tools/fixtures/broken/";

// No limit a board of a test level comes near: the checks under test decide, not the machine.
constexpr double kNoLimitMs = 1e9;

// Keeps the other options at their defaults. The caller gets its own copy and may go on changing
// it, as the skins test does with storeSkins.
ValidateOptions WithoutTiming() {
    ValidateOptions options;
    options.measureSearch = false;
    return options;
}

// ---- the broken fixtures ----

struct FixtureCase {
    // Must end in ".json" and be unique in the table: the test's name is made by cutting that many
    // characters off the end.
    const char* file;
    const char* problem;  // a fragment of the one problem it must have
    // Only the costly-search fixture sets its own limit; the other cases take one so high that the
    // timing adds no second problem.
    double searchLimitMs = kNoLimitMs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FixtureCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.file; }

class BrokenFixtureTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(BrokenFixtureTest, FailsWithItsOwnProblemOnly) {
    // Starts from the defaults and not from WithoutTiming(), because search-too-costly.json can
    // only be reported when the search is measured.
    ValidateOptions options;
    options.searchLimitMs = GetParam().searchLimitMs;
    // ElementsAre with one matcher demands exactly one problem, so a fixture must be valid in
    // every respect but its own.
    EXPECT_THAT(ValidateLevelFile(kBroken + GetParam().file, options), ElementsAre(HasSubstr(GetParam().problem)));
}

// Each text is matched as a fragment and may stop in the middle of a message: the one for
// tiles-differ.json ends after "3 Rails", so whatever follows is not checked.
INSTANTIATE_TEST_SUITE_P(
    LevelValidatorTest, BrokenFixtureTest,
    testing::Values(FixtureCase{"wrong-shape.json", "itemsShuffled: 2 columns, but size.x is 3"},
                    FixtureCase{"no-hole.json", "itemsShuffled: no Empty cell"},
                    FixtureCase{"two-holes.json", "itemsShuffled cell (2, 0): a second Empty cell"},
                    FixtureCase{"start-off-bottom-row.json", "start: (1, 1) is not on the bottom row"},
                    FixtureCase{"finish-not-rails.json", "the finish cell is Static; it must be Rails"},
                    FixtureCase{"gold-on-plain-tile.json", "extraProps cell (0, 0): a gold bar on a Movable cell"},
                    FixtureCase{"one-mine.json", "extraProps cell (1, 0): the only mine"},
                    FixtureCase{"too-large.json", "size 7 x 3 is larger than the largest board"},
                    FixtureCase{"tiles-differ.json",
                                "items and itemsShuffled hold different tiles (4 Movable, 3 Rails"},
                    FixtureCase{"static-moved.json",
                                "tiles that cannot slide differ between items and itemsShuffled "
                                "at (0, 0), (0, 2)"},
                    FixtureCase{"layout-unsolved.json", "the solved layout (items) is not solved"},
                    FixtureCase{"solved-as-received.json", "itemsShuffled is solved as the player receives it"},
                    FixtureCase{"unsolvable.json", "unsolvable: none of the 3 boards the slides reach is solved"},
                    FixtureCase{"items-unreachable.json", "no slides lead from itemsShuffled to the solved layout"},
                    // Over 80 times the limit in a release build, some 2000 times under the
                    // sanitizers: no machine brings it near 2 ms.
                    FixtureCase{"search-too-costly.json", " ms on one of its boards (limit 2 ms)", 2.0}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
        std::string name = info.param.file;
        // For "no-hole.json" this drops 5 of 12 characters and leaves "no-hole"; the loop below
        // turns that into "no_hole", as GoogleTest does not accept a dash in a test name.
        name.resize(name.size() - std::string_view(".json").size());
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    });

TEST(LevelValidatorTest, AFileThatCannotBeReadIsOneProblem) {
    // A plain string in ElementsAre is compared whole, unlike the fragments above.
    EXPECT_THAT(ValidateLevelFile(kBroken + "no-such-level.json", WithoutTiming()),
                ElementsAre("file: cannot be read"));
}

// ---- level records, unchecked by any loader ----

// The first shipped level's boards: a straight line up the middle column, solved in 3 moves.
Level Straight() { return MakeLevel({"S R R", "E . .", ". R ."}, {1, 0}, {1, 2}, {"S R .", ". R E", ". R ."}); }

// The record cases show something only if the level they start from has no problem of its own.
TEST(LevelValidatorTest, TheBaseOfTheRecordCasesIsValid) {
    EXPECT_THAT(ValidateLevel(Straight(), WithoutTiming()), IsEmpty());
}

struct RecordCase {
    // Says what is broken and also becomes the test's name once its spaces are underscores, so it
    // may hold only letters, digits and spaces and must be unique.
    const char* broken;
    // Changes a fresh Straight() in place, or replaces it entirely where another board size or
    // more mines are needed.
    std::function<void(Level&)> breakIt;
    const char* problem;
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.broken; }

class BrokenRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(BrokenRecordTest, IsReported) {
    Level level = Straight();
    GetParam().breakIt(level);
    // Contains, not ElementsAre, because one break can cause others: filling the hole of
    // itemsShuffled also leaves it with different tiles from items.
    EXPECT_THAT(ValidateLevel(level, WithoutTiming()), Contains(HasSubstr(GetParam().problem)));
}

// Cells are indexed [x].ints[z] with z = 0 at the bottom, while MakeLevel takes the top row first.
// So itemsShuffled[0].ints[1] is the E that opens the middle row, and extraProps[0].ints[2] lies
// over the S in the top left corner.
INSTANTIATE_TEST_SUITE_P(
    LevelValidatorTest, BrokenRecordTest,
    testing::Values(
        RecordCase{"items short of a column", [](Level& l) { l.items.pop_back(); },
                   "items has 2 columns, but size.x is 3"},
        RecordCase{"extraProps short of a row", [](Level& l) { l.extraProps[1].ints.pop_back(); },
                   "extraProps column 1 has 2 rows, but size.z is 3"},
        RecordCase{"unknown cell type", [](Level& l) { l.itemsShuffled[2].ints[0] = 7; },
                   "itemsShuffled cell (2, 0) holds 7, not a cell type"},
        RecordCase{"unknown extra property", [](Level& l) { l.extraProps[0].ints[0] = 5; },
                   "extraProps cell (0, 0) holds 5, not an extra property"},
        RecordCase{"no hole", [](Level& l) { l.itemsShuffled[0].ints[1] = 1; },
                   "itemsShuffled has no Empty cell; a level has exactly one hole"},
        RecordCase{"two holes", [](Level& l) { l.items[0].ints[0] = 0; },
                   "items has 2 Empty cells; a level has exactly one hole"},
        RecordCase{"start above the bottom row",
                   [](Level& l) {
                       l.start = {1, 1};
                   },
                   "start (1, 1) is not on the bottom row (z = 0)"},
        RecordCase{"finish above the board",
                   [](Level& l) {
                       // Rows run from 0 to 2, so z = 3 is the first one past the top.
                       l.finish = {1, 3};
                   },
                   "finish (1, 3) lies outside the board"},
        RecordCase{"finish not rails in the solved layout",
                   [](Level& l) {
                       // Cell (2, 2) is rails in itemsShuffled but Movable in items, so this case
                       // also pins down which of the two layouts the finish is checked against.
                       l.finish = {2, 2};
                   },
                   "the finish cell (2, 2) is Movable in items; it must be Rails"},
        RecordCase{"gold on ground", [](Level& l) { l.extraProps[0].ints[2] = 1; },
                   "a gold bar stands on the Static cell (0, 2) of itemsShuffled"},
        RecordCase{"one mine", [](Level& l) { l.extraProps[1].ints[0] = 2; }, "1 mine; a level has no mine or two"},
        RecordCase{
            "three mines",
            [](Level& l) {
                // The three X cells, (0, 2), (3, 2) and (3, 0), stand in the same places in both
                // layouts.
                l = MakeLevel({"X R R X", "E . . .", ". R . X"}, {1, 0}, {1, 2}, {"X R . X", ". R E .", ". R . X"});
            },
            "3 mines; a level has no mine or two"},
        RecordCase{"too short",
                   [](Level& l) {
                       l = MakeLevel({"R R E", ". R ."}, {1, 0}, {1, 1}, {"E R R", ". R ."});
                   },
                   "size 3 x 2 is smaller than 3 x 3"},
        RecordCase{"too tall",
                   [](Level& l) {
                       // Nine rows, one more than the 8 allowed, with the finish on the topmost, z
                       // = 8; the width of 3 is within bounds.
                       l = MakeLevel({". R .", ". R .", ". R .", ". R .", ". R .", ". R .", ". R .", ". R E", ". . R"},
                                     {1, 0}, {1, 8});
                   },
                   "size 3 x 9 is larger than the largest board the game's pools are made for, 6 x 8"}),
    [](const testing::TestParamInfo<RecordCase>& info) {
        std::string name = info.param.broken;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// ---- the store's skins ----

SkinLook Skin(std::string name, bool withScenery) {
    // The name fills the first two fields. The scenery list stays empty unless asked for, and then
    // gets one piece, such as "SandTree" for "Sand".
    SkinLook look{name, name, 0x6b8e4e, 0xd9b77e, 0x557a3c, {}};
    if (withScenery) look.scenery.push_back({name + "Tree", "tree_round", 0x3f7d3a});
    return look;
}

// The straight level without its one Static cell.
Level WithoutGround() {
    Level level = Straight();
    // Both layouts must change together: they have to hold the same tiles, and a Static cell left
    // in just one would be a problem of its own.
    level.items[0].ints[2] = 1;
    level.itemsShuffled[0].ints[2] = 1;
    return level;
}

struct SkinCase {
    // Used unchanged as the test's name, hence the underscores.
    const char* name;
    std::vector<std::string> sold;
    std::vector<SkinLook> catalogue;
    bool groundOnBoard;
    // The complete list in its exact order and wording; empty means the level must pass.
    std::vector<std::string> problems;
};

void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.name; }

class StoreSkinsTest : public testing::TestWithParam<SkinCase> {};

TEST_P(StoreSkinsTest, DressTheBoardOrAreReported) {
    ValidateOptions options = WithoutTiming();
    options.storeSkins = StoreSkins{GetParam().sold, GetParam().catalogue};
    const Level level = GetParam().groundOnBoard ? Straight() : WithoutGround();
    EXPECT_EQ(ValidateLevel(level, options), GetParam().problems);
}

// A bare skin that is sold is reported even on a board without ground, while an unsold one matters
// only when the level has Static cells to dress.
INSTANTIATE_TEST_SUITE_P(
    LevelValidatorTest, StoreSkinsTest,
    testing::Values(
        SkinCase{"every_sold_skin_has_scenery", {"Sand"}, {Skin("Sand", true), Skin("Moss", true)}, true, {}},
        SkinCase{"sold_skin_missing",
                 {"Sand", "Moon"},
                 {Skin("Sand", true)},
                 false,
                 {"the store sells the skin Moon, which the skin catalogue does not have"}},
        SkinCase{"sold_skin_bare", {"Bare"}, {Skin("Bare", false)}, false, {"the store's skin Bare has no scenery"}},
        SkinCase{"unsold_bare_skin_and_ground_on_the_board",
                 {"Sand"},
                 {Skin("Sand", true), Skin("Bare", false)},
                 true,
                 {"the skin Bare has no scenery for the level's Static cells"}},
        SkinCase{"unsold_bare_skin_and_no_ground", {"Sand"}, {Skin("Sand", true), Skin("Bare", false)}, false, {}}),
    [](const testing::TestParamInfo<SkinCase>& info) { return std::string(info.param.name); });

TEST(LevelValidatorTest, TheShippedStoreSellsTheStartingSkinAndNoDummy) {
    const StoreSkins skins = ShippedStoreSkins();
    // Stops the test here on an empty list, since front() on an empty vector is undefined.
    ASSERT_FALSE(skins.sold.empty());
    EXPECT_EQ(skins.sold.front(), Dunmoor::kMeadowSkin);
    for (const std::string& name : skins.sold) EXPECT_FALSE(name.empty());
}

// ---- the route-search cost ----

struct CostCase {
    double limitMs;
    bool reported;
};

TEST(LevelValidatorTest, ReportsASearchOverTheLimitAndNoneUnderIt) {
    // One nanosecond is less than any completion test takes; a thousand seconds far more.
    for (const CostCase c : {CostCase{1e-6, true}, CostCase{1e6, false}}) {
        ValidateOptions options;
        options.searchLimitMs = c.limitMs;
        options.searchBoards = 20;
        const std::vector<LevelProblem> problems = ValidateLevel(Straight(), options);
        // Though many boards are timed, a search over the limit gives one problem for the level,
        // with the limit written out as a plain decimal: 1e-6 appears as 0.000001.
        if (c.reported)
            EXPECT_THAT(problems, ElementsAre(testing::EndsWith("ms on one of its boards (limit 0.000001 ms)")));
        else EXPECT_THAT(problems, IsEmpty()) << "limit " << c.limitMs << " ms";
    }
}

TEST(RouteSearchCostTest, TimesTheSolvedLayoutTheBoardAsReceivedAndEveryRandomBoard) {
    const RouteSearchCost cost = MeasureRouteSearch(Straight(), 40, 3);
    // 40 random boards, the solved layout and the board as received: 40 + 2 = 42.
    EXPECT_EQ(cost.boardsTimed, 42);
    EXPECT_GT(cost.solvedLayoutMicros, 0);
    EXPECT_GE(cost.worstMicros, cost.solvedLayoutMicros);
    EXPECT_GE(cost.worstMicros, cost.medianMicros);
    EXPECT_GT(cost.medianMicros, 0);
}

TEST(RouteSearchCostTest, ABoardWhoseTilesCannotSlideIsTimedAsReceivedOnly) {
    // The hole's neighbours are ground and a gold bar: no slide, one arrangement besides the
    // solved layout.
    const Level stuck = MakeLevel({"S R S", "R G S", "R S E"}, {0, 0}, {1, 2});
    // The hole is in the corner (2, 0), and its two neighbours, (1, 0) and (2, 1), are both S. The
    // 10 random boards asked for therefore add nothing to the count.
    EXPECT_EQ(MeasureRouteSearch(stuck, 10).boardsTimed, 2);
}

}  // namespace
}  // namespace Kelvane::Tools
