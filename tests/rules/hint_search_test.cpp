// The hint's search: on the shipped levels, hints followed from the start take exactly the par,
// hints followed from boards a random walk reached always end solved within the walk and the par,
// each route one slide shorter than the last, and a search the budget holds finds the shortest route.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"
#include "rules/hint_search.h"
#include "rules/solver.h"

namespace Kelvane::Dunmoor {
namespace {

struct ShippedLevel {
    std::string file;
    Level level;
    int32_t par = 0;
    std::vector<SwipeDirection> answer;
};

// Every level of the answers file, with its par and its answer.
const std::vector<ShippedLevel>& Shipped() {
    static const std::vector<ShippedLevel> levels = [] {
        const std::string folder = std::string(DUNMOOR_SOURCE_DIR) + "/content/levels/";
        std::ifstream answers(folder + "answers.tsv");
        std::vector<ShippedLevel> read;
        std::string line;
        while (std::getline(answers, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream row(line);
            ShippedLevel shipped;
            std::string moves;
            std::getline(row, shipped.file, '\t');
            row >> shipped.par;
            row.ignore(1);
            std::getline(row, moves);
            shipped.level = LoadLevelFile(folder + shipped.file);
            shipped.answer = ParseSwipes(moves).value_or(std::vector<SwipeDirection>{});
            read.push_back(std::move(shipped));
        }
        return read;
    }();
    return levels;
}

// Slides at random from the start, never onto a solved board (the game would stop there) and
// never straight back; `history` gets the slides.
BoardModel Walk(const BoardModel& start, int32_t length, Random& random, std::vector<SwipeDirection>& history) {
    BoardModel board = start;
    for (int32_t step = 0; step < length; ++step) {
        std::vector<SwipeDirection> options;
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!board.CanSlide(swipe) || (!history.empty() && swipe == Opposite(history.back()))) continue;
            BoardModel next = board;
            next.Slide(swipe);
            if (!next.IsSolved()) options.push_back(swipe);
        }
        if (options.empty()) break;
        const SwipeDirection swipe = options[size_t(random.Range(0, int32_t(options.size())))];
        board.Slide(swipe);
        history.push_back(swipe);
    }
    return board;
}

// Follows the hints until the board is solved, each route one slide shorter than the one before;
// answers the slides made.
int32_t FollowHints(BoardModel board, const ShippedLevel& shipped, std::vector<SwipeDirection> history,
                    HintLimits limits) {
    const BoardModel start(shipped.level);
    int32_t made = 0;
    int32_t promised = -1;
    while (!board.IsSolved()) {
        const Hint hint = FindHint(board, start, shipped.answer, history, limits);
        if (!hint.swipe) {
            ADD_FAILURE() << "no hint on an unsolved board after " << made << " hints";
            return -1;
        }
        if (promised >= 0 && hint.movesToSolve > promised - 1) {
            ADD_FAILURE() << "hint " << made << " promises " << hint.movesToSolve << " after " << promised;
            return -1;
        }
        promised = hint.movesToSolve;
        if (!board.CanSlide(*hint.swipe)) {
            ADD_FAILURE() << "hint " << made << " cannot slide";
            return -1;
        }
        board.Slide(*hint.swipe);
        history.push_back(*hint.swipe);
        ++made;
    }
    return made;
}

TEST(HintSearch, ParsesSwipeNames) {
    using S = SwipeDirection;
    const struct {
        const char* text;
        std::optional<std::vector<S>> swipes;
    } cases[] = {
        {"left up", std::vector<S>{S::Left, S::Up}},
        {"down  right left", std::vector<S>{S::Down, S::Right, S::Left}},
        {"", std::vector<S>{}},
        {"left sideways", std::nullopt},
        {"Left", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSwipes(c.text), c.swipes) << c.text;
}

TEST(HintSearch, EveryShippedLevelHasItsAnswer) {
    ASSERT_EQ(Shipped().size(), 60u);
    for (const ShippedLevel& shipped : Shipped()) {
        EXPECT_EQ(int32_t(shipped.answer.size()), shipped.par) << shipped.file;
        EXPECT_GT(shipped.par, 0) << shipped.file;
    }
}

TEST(HintSearch, GivesNoSwipeOnASolvedBoard) {
    for (const ShippedLevel& shipped : Shipped()) {
        const BoardModel start(shipped.level);
        BoardModel board = start;
        for (SwipeDirection swipe : shipped.answer) board.Slide(swipe);
        ASSERT_TRUE(board.IsSolved()) << shipped.file;
        const Hint hint = FindHint(board, start, shipped.answer, shipped.answer);
        EXPECT_FALSE(hint.swipe) << shipped.file;
        EXPECT_EQ(hint.movesToSolve, 0) << shipped.file;
    }
}

// Along the answer (with the slides made of it, or without them), the hint is the answer's next
// slide and the route as long as what is left of it: nothing shorter exists.
TEST(HintSearch, OnTheAnswersWayGivesItsNextSlide) {
    const HintLimits limits{2'000};
    for (const ShippedLevel& shipped : Shipped()) {
        const BoardModel start(shipped.level);
        BoardModel board = start;
        for (int32_t step = 0; step < shipped.par; ++step) {
            const std::span<const SwipeDirection> made(shipped.answer.data(), size_t(step));
            for (const std::span<const SwipeDirection> history : {made, std::span<const SwipeDirection>()}) {
                const Hint hint = FindHint(board, start, shipped.answer, history, limits);
                ASSERT_TRUE(hint.swipe) << shipped.file << " step " << step;
                EXPECT_EQ(*hint.swipe, shipped.answer[size_t(step)]) << shipped.file << " step " << step;
                EXPECT_EQ(hint.movesToSolve, shipped.par - step) << shipped.file << " step " << step;
            }
            board.Slide(shipped.answer[size_t(step)]);
        }
    }
}

// From the board as received, the hints take the par, on budgets from the fewest boards up.
TEST(HintSearch, FromTheStartTakesThePar) {
    for (const uint64_t maxBoards : {uint64_t(1), uint64_t(300), uint64_t(3'000)}) {
        for (const ShippedLevel& shipped : Shipped()) {
            const BoardModel start(shipped.level);
            EXPECT_EQ(FollowHints(start, shipped, {}, {maxBoards}), shipped.par)
                << shipped.file << " with " << maxBoards << " boards";
        }
    }
}

// Wherever a random walk took the board, the hints end solved within the walk back and the par,
// even when the budget cuts every search short.
TEST(HintSearch, FromAWalkedBoardEndsSolvedWithinTheWalkAndThePar) {
    Random random(20270103);
    for (const uint64_t maxBoards : {uint64_t(12), uint64_t(150), uint64_t(1'000)}) {
        for (const ShippedLevel& shipped : Shipped()) {
            for (const int32_t length : {1, 6, 17, 40}) {
                const BoardModel start(shipped.level);
                std::vector<SwipeDirection> history;
                const BoardModel board = Walk(start, length, random, history);
                const int32_t made = FollowHints(board, shipped, history, {maxBoards});
                EXPECT_GE(made, 0);
                EXPECT_LE(made, int32_t(history.size()) + shipped.par)
                    << shipped.file << " after " << MovesText(history) << " with " << maxBoards << " boards";
            }
        }
    }
}

// With a budget that holds the whole search, the hint's route is a shortest one: as long as the
// solver's, and the hints take no more.
TEST(HintSearch, WithRoomEnoughFindsTheShortestRoute) {
    Random random(7);
    int32_t shortcuts = 0;
    for (size_t index = 0; index < 12; ++index) {
        const ShippedLevel& shipped = Shipped()[index];
        for (const int32_t length : {8, 30}) {
            const BoardModel start(shipped.level);
            std::vector<SwipeDirection> history;
            const BoardModel board = Walk(start, length, random, history);
            const Solution solution = Solve(board);
            ASSERT_EQ(solution.outcome, Solution::Outcome::Solved) << shipped.file;
            const int32_t fewest = int32_t(solution.moves.size());
            const Hint hint = FindHint(board, start, shipped.answer, history, {2'000'000});
            EXPECT_EQ(hint.movesToSolve, fewest) << shipped.file << " after " << MovesText(history);
            EXPECT_EQ(FollowHints(board, shipped, history, {2'000'000}), fewest) << shipped.file;
            if (fewest < int32_t(history.size()) + shipped.par) ++shortcuts;
        }
    }
    // The walks are long enough that the way back and the answer is seldom the shortest.
    EXPECT_GT(shortcuts, 6);
}

// Without an answer, the search still finds the solved boards within its budget, and no more.
TEST(HintSearch, WithoutAnAnswerLooksForSolvedBoardsAlone) {
    const ShippedLevel& shipped = Shipped()[2];  // three slides
    const BoardModel start(shipped.level);
    const Hint found = FindHint(start, start, {}, {}, {1'000});
    ASSERT_TRUE(found.swipe);
    EXPECT_EQ(found.movesToSolve, shipped.par);
    const Hint cut = FindHint(start, start, {}, {}, {5});
    EXPECT_FALSE(cut.swipe);
    EXPECT_LE(cut.boardsSearched, 5u);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
