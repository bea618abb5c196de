// The fewest-moves solver: exact against trying every swipe sequence on small boards, the
// shipped levels' known answers (replayed through the board model and the game's own completion
// test), and the answers when there is no solution or the state limit comes first.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "tests/rules/game_verdict.h"
#include "tests/support/level_text.h"
#include "tests/tools/brute_force.h"
#include "tests/tools/random_level.h"
#include "tools/solver/board_names.h"

namespace Kelvane::Tools {
namespace {

using Dunmoor::Level;
using Outcome = Solution::Outcome;

using Testing::ShortestByDeepening;

// Replays `moves` from `board`: every swipe must move a tile, only the last board may be
// solved (the game stops at the first solved one), and it must be. Answers the boards passed.
std::vector<BoardModel> Replay(BoardModel board, const std::vector<SwipeDirection>& moves) {
    std::vector<BoardModel> boards{board};
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_FALSE(board.IsSolved()) << "solved before swipe " << i;
        EXPECT_TRUE(board.CanSlide(moves[i])) << "swipe " << i << " (" << NameOf(moves[i]) << ") moves nothing";
        if (!board.CanSlide(moves[i])) break;
        board.Slide(moves[i]);
        boards.push_back(board);
    }
    EXPECT_TRUE(board.IsSolved()) << "not solved after " << MovesText(moves);
    return boards;
}

std::vector<SwipeDirection> ParseMoves(const std::string& text) {
    std::vector<SwipeDirection> moves;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        const auto swipe = ParseSwipeDirection(word);
        EXPECT_TRUE(swipe.has_value()) << word;
        if (swipe) moves.push_back(*swipe);
    }
    return moves;
}

TEST(Solver, FindsTheFewestMovesThatTryingEverySequenceFinds) {
    Random random(77);
    // Mostly 3 x 3 boards, where solutions grow long; every fifth one 2 x 2, 2 x 3 or 3 x 2.
    Testing::RandomLevelShape square;
    square.minWidth = square.minHeight = square.maxWidth = square.maxHeight = 3;
    square.minRailShare = 0.35f;
    square.maxRailShare = 0.65f;
    square.staticShare = 0.0f;
    square.maxGold = 1;
    square.mineChance = 0.15f;
    Testing::RandomLevelShape narrow = square;
    narrow.minWidth = narrow.minHeight = 2;
    narrow.staticShare = 0.05f;
    constexpr int kMaxSwipes = 10;
    constexpr int kBoards = 500;
    int atLeastFour = 0, beyondReach = 0;
    for (int i = 0; i < kBoards; ++i) {
        const BoardModel board(Testing::RandomLevel(random, i % 5 == 0 ? narrow : square));
        const int expected = ShortestByDeepening(board, kMaxSwipes);
        const Solution solution = Solve(board);
        ASSERT_NE(solution.outcome, Outcome::LimitReached) << "board " << i;
        if (expected < 0) {
            ++beyondReach;
            if (solution.outcome == Outcome::Solved) {
                EXPECT_GT(solution.moves.size(), size_t(kMaxSwipes)) << "board " << i;
            }
            continue;
        }
        ASSERT_EQ(solution.outcome, Outcome::Solved) << "board " << i;
        ASSERT_EQ(solution.moves.size(), size_t(expected)) << "board " << i << ": " << MovesText(solution.moves);
        Replay(board, solution.moves);
        atLeastFour += expected >= 4;
    }
    // Long solutions and boards without one must both come up for the comparison to mean much.
    EXPECT_GT(atLeastFour, kBoards / 10);
    EXPECT_GT(beyondReach, kBoards / 10);
    std::printf("%d of %d boards need 4 to %d moves, %d more or have no solution\n", atLeastFour, kBoards, kMaxSwipes,
                beyondReach);
}

struct ShippedCase {
    const char* file;
    size_t fewest;
    // The swipes the headless play test plays the level with through the real game.
    const char* playedMoves;
};

TEST(Solver, SolvesTheShippedLevelsInTheirKnownFewestMoves) {
    // clang-format off
    const ShippedCase cases[] = {
        {"0001-first-swipe.json", 2, "left left"},
        {"0002-slide-and-join.json", 2, "down right"},
        {"0003-around-the-corner.json", 3, "left down right"},
        {"0004-first-gold.json", 2, "up left"},
        {"0005-gold-on-the-bend.json", 4, "down down left left"},
    };
    // clang-format on
    Dunmoor::Testing::GameVerdict game;
    for (const ShippedCase& c : cases) {
        SCOPED_TRACE(c.file);
        const Level level = Dunmoor::LoadLevelFile(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels/" + c.file);
        const BoardModel board(level);
        const std::vector<SwipeDirection> played = ParseMoves(c.playedMoves);
        Replay(board, played);

        const Solution solution = Solve(board);
        ASSERT_EQ(solution.outcome, Outcome::Solved);
        EXPECT_EQ(solution.moves.size(), c.fewest) << MovesText(solution.moves);
        EXPECT_LE(solution.moves.size(), played.size());
        const std::vector<BoardModel> passed = Replay(board, solution.moves);
        for (size_t i = 0; i < passed.size(); ++i)
            EXPECT_EQ(game.IsSolved(level, passed[i]), i + 1 == passed.size())
                << "the game's test after " << i << " swipes";
    }
}

TEST(Solver, AnswersABoardSolvedAsItStandsWithNoMoves) {
    const Level level =
        Dunmoor::LoadLevelFile(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels/0001-first-swipe.json");
    const Solution solution = Solve(BoardModel(level, LevelLayout::Solved));
    EXPECT_EQ(solution.outcome, Outcome::Solved);
    EXPECT_TRUE(solution.moves.empty());
    EXPECT_EQ(solution.statesExplored, 1u);
}

TEST(Solver, SearchesEveryReachableBoardOfAnUnsolvableLevel) {
    // One rails tile cannot join the start to the finish. Three tiles round a 2 x 2 board: the
    // hole on any of 4 cells and the rails tile on any of the other 3.
    const Solution solution = Solve(BoardModel(Dunmoor::Testing::MakeLevel({"RE", ".."}, {0, 0}, {0, 1})));
    EXPECT_EQ(solution.outcome, Outcome::Unsolvable);
    EXPECT_TRUE(solution.moves.empty());
    EXPECT_EQ(solution.statesExplored, 12u);
}

TEST(Solver, StopsAtTheStateLimit) {
    const Level level =
        Dunmoor::LoadLevelFile(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels/0035-dusty-road.json");
    const BoardModel board(level);
    const Solution limited = Solve(board, 1000);
    EXPECT_EQ(limited.outcome, Outcome::LimitReached);
    EXPECT_TRUE(limited.moves.empty());
    EXPECT_EQ(limited.statesExplored, 1000u);

    // The limit counts the distinct boards seen, the first one included: exactly as many as the
    // search needs is enough, one fewer is not.
    const uint64_t needed = Solve(board).statesExplored;
    EXPECT_EQ(Solve(board, needed).outcome, Outcome::Solved);
    EXPECT_EQ(Solve(board, needed - 1).outcome, Outcome::LimitReached);
}

}  // namespace
}  // namespace Kelvane::Tools
