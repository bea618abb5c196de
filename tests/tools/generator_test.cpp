// The level generator: what it makes keeps every rule of a level file, is solved as laid out and
// not as shuffled, needs the moves asked for (the solver's count, exact against trying every
// swipe sequence on small boards), is the same for the same seed, and refuses what cannot be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/cell_types.h"
#include "level/level_file.h"
#include "tests/rules/game_verdict.h"
#include "tests/tools/brute_force.h"
#include "tools/generator/level_generator.h"
#include "tools/generator/level_writer.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {
namespace {

using Dunmoor::CellExtraProperty;
using Dunmoor::CellType;
using Dunmoor::Level;

// Runs the level generator on small tables of requests and checks what comes back. Make turns a
// short table row into the generator's own request; GenerateLevel then answers a level with the
// moves that solve it, or throws GenerateError. The first test puts each level through the loader,
// the board model, the solver and the game's own completion test, so that they must agree with one
// another. The others compare move counts with a brute-force search, repeat a seed, and ask for
// levels that must be refused.
struct Request {
    GridCoord size;
    int32_t gold;
    int32_t mines;
    int32_t minMoves;
    int32_t maxMoves;  // 0: no maximum
    uint64_t seed;
};

GenerateRequest Make(const Request& r) {
    GenerateRequest request;
    request.size = r.size;
    request.gold = r.gold;
    request.mines = r.mines;
    request.minMoves = r.minMoves;
    // A maximum of 0 is not passed on: the request keeps its own default, so a row cannot ask for
    // a maximum of zero moves.
    if (r.maxMoves > 0) request.maxMoves = r.maxMoves;
    request.seed = r.seed;
    return request;
}

// Counts the cells of the whole board that hold `value`. It serves the tile types and the extra
// properties alike, since both are stored as columns of integers.
int32_t Count(const std::vector<Level::IntArray>& columns, int32_t value) {
    int32_t count = 0;
    for (const Level::IntArray& column : columns)
        count += int32_t(std::count(column.ints.begin(), column.ints.end(), value));
    return count;
}

using Testing::ShortestByDeepening;

// A row reads size, gold, mines, fewest moves, most moves, seed: {{4, 5}, 1, 2, 8, 8, 5} is a 4x5
// board with one gold bar and two mines that needs exactly 8 moves, from seed 5.
TEST(Generator, MakesLevelsSolvedAsLaidOutThatNeedTheMovesAskedFor) {
    // clang-format off
    const Request cases[] = {
        {{3, 3}, 0, 0, 1, 2, 1},
        {{3, 3}, 1, 0, 4, 0, 2},
        {{3, 4}, 0, 2, 3, 5, 3},
        {{4, 5}, 1, 0, 9, 0, 4},
        {{4, 5}, 1, 2, 8, 8, 5},
        {{5, 6}, 2, 0, 12, 14, 6},
        {{5, 7}, 2, 2, 12, 0, 7},
        {{6, 8}, 3, 0, 14, 0, 8},
        {{6, 8}, 2, 2, 14, 16, 9},
    };
    // clang-format on
    Dunmoor::Testing::GameVerdict game;
    for (const Request& r : cases) {
        SCOPED_TRACE(std::to_string(r.size.x) + "x" + std::to_string(r.size.z) + " gold " + std::to_string(r.gold) +
                     " mines " + std::to_string(r.mines) + " moves " + std::to_string(r.minMoves));
        const GeneratedLevel generated = GenerateLevel(Make(r));
        const Level& level = generated.level;

        // The file it writes reads back as the same level, through every check of the loader.
        const Level read = Dunmoor::ParseLevel(LevelFileText(level), "generated.json");
        EXPECT_EQ(read, level);
        EXPECT_EQ(level.size, r.size);
        EXPECT_TRUE(level.isLevelCorrect);
        EXPECT_FALSE(level.needUpdateShuffle);
        // Gold and mines are kept in a layer of their own, apart from the tile types, so they are
        // counted there.
        EXPECT_EQ(Count(level.extraProps, int32_t(CellExtraProperty::Gold)), r.gold);
        EXPECT_EQ(Count(level.extraProps, int32_t(CellExtraProperty::Mine)), r.mines);
        // Slides only move tiles: the same tiles, and every tile that cannot slide where it was.
        for (int32_t type = 0; type <= 3; ++type)
            EXPECT_EQ(Count(level.items, type), Count(level.itemsShuffled, type)) << "cell type " << type;
        for (int32_t x = 0; x < r.size.x; ++x)
            for (int32_t z = 0; z < r.size.z; ++z) {
                // The outer index is the column x and the inner one the row z, the same for every
                // layer of the level.
                const auto at = [&](const std::vector<Level::IntArray>& c) { return c[size_t(x)].ints[size_t(z)]; };
                // One layer of extra properties serves both layouts, so a tile with gold or a mine
                // has to stand on the same cell in each, just as a static tile does.
                if (at(level.items) == int32_t(CellType::Static) || at(level.extraProps) != 0) {
                    EXPECT_EQ(at(level.items), at(level.itemsShuffled)) << "fixed cell " << x << ", " << z;
                }
            }

        // Two boards from one level: `items` is the layout that joins the route, `itemsShuffled`
        // the one the player starts from.
        const BoardModel solved(level, LevelLayout::Solved);
        const BoardModel shuffled(level, LevelLayout::Shuffled);
        EXPECT_TRUE(solved.IsSolved());
        EXPECT_FALSE(shuffled.IsSolved());
        // The game's test sets its field up from `itemsShuffled`, so the solved layout is copied
        // there to be asked about.
        Level laidOut = level;
        laidOut.itemsShuffled = level.items;
        EXPECT_TRUE(game.IsSolved(laidOut)) << "the game's own test on items";
        EXPECT_FALSE(game.IsSolved(level)) << "the game's own test on itemsShuffled";

        // Solves the shuffled board afresh instead of relying on the generator's count. Only the
        // lengths are compared, because different swipes may solve a board in equally few moves.
        const Solution solution = Solve(shuffled);
        ASSERT_EQ(solution.outcome, Solution::Outcome::Solved);
        EXPECT_EQ(solution.moves.size(), generated.moves.size());
        EXPECT_GE(int32_t(solution.moves.size()), r.minMoves);
        // With a range of 14 to 16 the count may be 14, 15 or 16; a row with 0 here has only the
        // lower bound.
        if (r.maxMoves > 0) {
            EXPECT_LE(int32_t(solution.moves.size()), r.maxMoves);
        }
        // Plays the generator's own moves on a copy. A swipe that moves nothing ends the test,
        // since the count would then include a wasted move.
        BoardModel played = shuffled;
        for (SwipeDirection swipe : generated.moves) {
            ASSERT_TRUE(played.CanSlide(swipe));
            played.Slide(swipe);
        }
        EXPECT_TRUE(played.IsSolved()) << MovesText(generated.moves);
        EXPECT_TRUE(game.IsSolved(level, played)) << "the game's own test after the moves";

        // With mines the route needs the tunnel: the same rails without it join nothing.
        if (r.mines == 2) {
            // Both layouts of `laidOut` are the solved one, so it does not matter which of them
            // BoardModel takes by default. With the mines cleared, only the tunnel is gone.
            Level noTunnel = laidOut;
            for (Level::IntArray& column : noTunnel.extraProps)
                for (int32_t& extra : column.ints)
                    if (extra == int32_t(CellExtraProperty::Mine)) extra = 0;
            EXPECT_FALSE(BoardModel(noTunnel).IsSolved());
        }
    }
}

// Odd seeds ask for no gold and even ones for one bar, each with 3 to 6 moves. The search goes to
// 8 swipes, past the most that was asked for, and answers -1 if it finds nothing, which can match
// no move count.
TEST(Generator, CountsTheFewestMovesAsTryingEverySequenceDoes) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        const GeneratedLevel generated = GenerateLevel(Make({{3, 3}, seed % 2 == 0 ? 1 : 0, 0, 3, 6, seed}));
        const BoardModel board(generated.level);
        EXPECT_EQ(ShortestByDeepening(board, 8), int(generated.moves.size())) << "seed " << seed;
    }
}

// Compares the text of the level files, so a difference in anything written counts. Seed 43 must
// give another text than 42, or a generator that ignored its seed would pass.
TEST(Generator, MakesTheSameLevelFromTheSameSeed) {
    const Request request{{5, 6}, 2, 2, 10, 0, 42};
    const std::string first = LevelFileText(GenerateLevel(Make(request)).level);
    EXPECT_EQ(LevelFileText(GenerateLevel(Make(request)).level), first);
    Request other = request;
    other.seed = 43;
    EXPECT_NE(LevelFileText(GenerateLevel(Make(other)).level), first);
}

TEST(Generator, RefusesWhatCannotBeMadeSayingWhy) {
    // A request with the words its refusal must contain. A fragment is enough, as in "not 3x2",
    // which leaves the start of the message open.
    struct Refusal {
        Request request;
        const char* message;
    };
    // clang-format off
    const Refusal cases[] = {
        {{{3, 3}, 3, 2, 1, 0, 1}, "a 3x3 board has no room for 3 gold bars and 2 mines"},
        {{{3, 3}, 0, 0, 500, 0, 1}, "no shuffle of a 3x3 board with 0 gold bars and 0 mines needs 500 moves"},
        {{{4, 4}, 0, 1, 1, 0, 1}, "a level has 0 or 2 mines, not 1"},
        {{{7, 8}, 0, 0, 1, 0, 1}, "a board is 3x3 to 6x8 (columns x rows), not 7x8"},
        {{{3, 2}, 0, 0, 1, 0, 1}, "not 3x2"},
        {{{4, 4}, -1, 0, 1, 0, 1}, "gold bars cannot be fewer than 0"},
        {{{4, 4}, 0, 0, 0, 0, 1}, "--min-moves must be at least 1"},
        {{{4, 4}, 0, 0, 5, 4, 1}, "--max-moves 4 is below --min-moves 5"},
    };
    // clang-format on
    for (const Refusal& c : cases) {
        try {
            GenerateLevel(Make(c.request));
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "made a level instead of refusing: " << c.message;
        } catch (const GenerateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Kelvane::Tools
