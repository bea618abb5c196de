// The board model: the game's move rule, keys that tell boards apart, boards of any cells for the
// route search, and a completion test that answers as the game's route search does.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "level/level_file.h"
#include "rules/board_model.h"
#include "tests/rules/game_verdict.h"
#include "tests/support/level_text.h"
#include "tests/tools/random_level.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::MakeLevel;
using Rows = std::vector<std::string>;

// The board drawn as level_text.h draws it, top row first.
char DrawnCell(const BoardModel& board, GridCoord c) {
    // Gold and mines are matched before the type, so such a cell draws as G or X whatever type
    // lies under it. Two boards that differ only in the type beneath a gold bar or a mine would
    // draw alike.
    switch (board.ExtraProperty(c)) {
        case CellExtraProperty::Gold: return 'G';
        case CellExtraProperty::Mine: return 'X';
        // A plain cell leaves this switch and gets its letter from its type below.
        case CellExtraProperty::Normal: break;
    }
    switch (board.Type(c)) {
        case CellType::Empty: return 'E';
        case CellType::Movable: return '.';
        case CellType::Rails: return 'R';
        case CellType::Static: return 'S';
    }
    // Reached only when the type is none of the four named values, and the mark then fits no
    // expected drawing.
    return '?';
}

Rows Drawn(const BoardModel& board) {
    Rows rows;
    // z grows upward while the rows are listed top first, so z runs down from the top row. In a
    // board of three rows, rows[0] is z = 2 and rows[2] is z = 0. The index must be signed for the
    // loop to end at -1.
    for (int32_t z = board.Height() - 1; z >= 0; --z) {
        rows.emplace_back();
        for (int32_t x = 0; x < board.Width(); ++x) rows.back() += DrawnCell(board, {x, z});
    }
    return rows;
}

// ---- the move rule ----

struct SlideCase {
    const char* what;
    Rows rows;
    SwipeDirection swipe;
    Rows after;  // empty: the swipe moves nothing
};

// The first board has its hole at (1, 1), so a swipe left takes the rails tile from (2, 1) and
// turns the middle row XER into XRE. The second has its hole at (0, 2), the top left corner, where
// a swipe right would need a tile at x = -1 and a swipe down one at z = 3.
TEST(BoardModelSlide, MovesTheTileOppositeTheSwipeIntoTheHole) {
    // clang-format off
    const SlideCase cases[] = {
        {"left: the rails tile right of the hole", {"SR.", "XER", ".GX"}, SwipeDirection::Left,  {"SR.", "XRE", ".GX"}},
        {"down: the rails tile above the hole",    {"SR.", "XER", ".GX"}, SwipeDirection::Down,  {"SE.", "XRR", ".GX"}},
        {"right: a mine stays put",                {"SR.", "XER", ".GX"}, SwipeDirection::Right, {}},
        {"up: a gold bar stays put",               {"SR.", "XER", ".GX"}, SwipeDirection::Up,    {}},
        {"left: the plain tile right of the hole", {"E.S", "S..", "..."}, SwipeDirection::Left,  {".ES", "S..", "..."}},
        {"up: static ground stays put",            {"E.S", "S..", "..."}, SwipeDirection::Up,    {}},
        {"right: no tile left of the edge",        {"E.S", "S..", "..."}, SwipeDirection::Right, {}},
        {"down: no tile above the top row",        {"E.S", "S..", "..."}, SwipeDirection::Down,  {}},
    };
    // clang-format on
    for (const SlideCase& c : cases) {
        // Each case gets a fresh board, so a slide made in one case cannot affect the next. Start
        // and finish play no part in sliding, but the constructor wants two different cells on the
        // board.
        BoardModel board(MakeLevel(c.rows, {0, 0}, {2, 2}));
        // An empty drawing stands for a refused swipe, so CanSlide must be true exactly when the
        // case has one. A mismatch ends the test before Slide runs on a swipe the model judged
        // differently.
        ASSERT_EQ(board.CanSlide(c.swipe), !c.after.empty()) << c.what;
        if (c.after.empty()) continue;
        board.Slide(c.swipe);
        EXPECT_EQ(Drawn(board), c.after) << c.what;
    }
}

// The hole is in the middle and its four neighbours are all rails or plain tiles, so each swipe
// can be made without asking CanSlide first. Putting static ground, gold or a mine next to the
// hole would break that.
TEST(BoardModelSlide, ASwipeAndItsOppositeRestoreTheBoard) {
    BoardModel board(MakeLevel({"R.R", "RE.", "S.R"}, {0, 0}, {2, 2}));
    const Rows before = Drawn(board);
    for (SwipeDirection swipe : kSwipeDirections) {
        BoardModel moved = board;
        moved.Slide(swipe);
        // The moved tile now lies on the other side of the hole, where the opposite swipe looks
        // for it. After a swipe left the tile from (2, 1) is at (1, 1) and the hole at (2, 1), so
        // a swipe right takes the tile back.
        ASSERT_TRUE(moved.CanSlide(Opposite(swipe))) << NameOf(swipe);
        moved.Slide(Opposite(swipe));
        EXPECT_EQ(Drawn(moved), before) << NameOf(swipe);
    }
}

// ---- keys ----

TEST(BoardModelKey, TellsEveryReachableBoardApartAndRestoresIt) {
    // Fixed rails (a gold bar and two mines) and static ground around eight cells that tiles
    // slide over, joined so that the tiles can take every arrangement.
    const Level level = MakeLevel({"XR.R", "GE.R", "SR.X"}, {1, 0}, {1, 2});
    // The search below goes breadth first from this board through all slides, recording each new
    // key with its drawing. Gold, mines and static ground keep their places, so the drawing tells
    // apart any two boards reached.
    const BoardModel origin(level);
    std::map<uint64_t, Rows> byKey{{origin.Key().bits, Drawn(origin)}};
    std::set<Rows> drawings{Drawn(origin)};
    std::deque<BoardModel> queue{origin};
    while (!queue.empty()) {
        // A copy, because pop_front destroys the element that a reference would point to.
        const BoardModel board = queue.front();
        queue.pop_front();
        for (SwipeDirection swipe : kSwipeDirections) {
            if (!board.CanSlide(swipe)) continue;
            BoardModel next = board;
            next.Slide(swipe);
            // emplace leaves an existing entry as it was, so for a known key the entry still holds
            // the drawing first stored under it. Comparing that with the new drawing exposes two
            // boards with the same key; for a new key the comparison holds trivially.
            const auto [entry, isNew] = byKey.emplace(next.Key().bits, Drawn(next));
            ASSERT_EQ(entry->second, Drawn(next)) << "two boards share a key";
            // A known key is not queued again, which lets the search end although each slide can
            // be undone.
            if (!isNew) continue;
            drawings.insert(Drawn(next));
            queue.push_back(next);
        }
    }
    // The hole on any of the 8 cells, and 4 rails tiles among the 7 tiles: 8 x (7 choose 4).
    EXPECT_EQ(byKey.size(), 8u * 35u);
    // The set merges equal drawings, so a board that came up under two keys would count twice in
    // the map and once here.
    EXPECT_EQ(drawings.size(), byKey.size()) << "one board under two keys";
    // One board takes all the keys in turn, so anything Restore left over from the previous key
    // would show in the next drawing or key.
    BoardModel restored(level);
    for (const auto& [bits, drawing] : byKey) {
        restored.Restore({bits});
        EXPECT_EQ(Drawn(restored), drawing);
        EXPECT_EQ(restored.Key().bits, bits);
    }
}

// ---- boards it refuses ----

// A board of plain tiles with the hole in its top left corner and `grounds` static cells from
// the bottom left corner on.
Level OneHole(size_t width, size_t height, size_t grounds = 0) {
    Rows rows(height, std::string(width, '.'));
    rows.front().front() = 'E';
    // The last row is the bottom one, z = 0. `grounds` must not exceed the width: replace would
    // then insert more cells than it removes and the row would grow longer than the others. Zero
    // leaves the row as it is.
    rows.back().replace(0, grounds, grounds, 'S');
    // The finish is the cell right of the hole, so the width must be at least 2 to keep it on the
    // board and apart from the start.
    return MakeLevel(rows, {0, 0}, {1, int32_t(height) - 1});
}

TEST(BoardModel, RefusesBoardsItCannotHold) {
    Level holeWithGold = MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2});
    // The cells are indexed by column and then by height from the bottom, so [1].ints[1] is (1,
    // 1), the E in the middle of the drawing. The text has one letter per cell and cannot show
    // gold on a hole, so it is set here.
    holeWithGold.extraProps[1].ints[1] = int32_t(CellExtraProperty::Gold);
    Level wrongSize = MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2});
    // The size now claims four columns while the cell arrays still have three.
    wrongSize.size.x = 4;
    Level badValue = MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2});
    badValue.itemsShuffled[0].ints[0] = 7;
    // The levels are built outside the throw check, so only an exception from the BoardModel
    // constructor counts. OneHole(9, 8, 8) has 72 cells. OneHole(8, 8, 7) stays at 64 but leaves
    // 64 - 7 = 57 that are not static, the hole included.
    const std::pair<const char*, Level> cases[] = {
        {"two holes", MakeLevel({"R.R", "RE.", "E.R"}, {0, 0}, {2, 2})},
        {"no hole", MakeLevel({"R.R", "R..", "..R"}, {0, 0}, {2, 2})},
        {"a gold bar on the hole", holeWithGold},
        {"start on the finish", MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {0, 0})},
        {"finish off the board", MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {3, 2})},
        {"columns not as wide as size", wrongSize},
        {"a cell type outside the encoding", badValue},
        {"more than 64 cells", OneHole(9, 8, 8)},
        {"more than 56 sliding cells", OneHole(8, 8, 7)},
    };
    // The braces matter: as a statement, BoardModel(level) with parentheses would declare a new
    // variable named level instead of building a board from the one in the loop.
    for (const auto& [what, level] : cases) EXPECT_THROW(BoardModel{level}, std::invalid_argument) << what;
    // 64 cells of which 56 slide is the most it holds.
    EXPECT_NO_THROW(BoardModel(OneHole(8, 8, 8)));
}

// ---- any cells ----

TEST(BoardModel, HoldsAnyCellsOfTheLevelsShapeForTheRouteSearch) {
    Level holeWithGold = MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2});
    holeWithGold.extraProps[1].ints[1] = int32_t(CellExtraProperty::Gold);
    const struct {
        const char* what;
        Level level;
        // Whether the board also meets the limits of the ordinary constructor, which Key and
        // IsSolved depend on.
        bool compact;
        // This needs exactly one hole but not a compact board: with gold on the hole, or with 72
        // cells, the tile to its right still slides.
        bool slides;  // whether a swipe left may slide a tile
    } cases[] = {
        {"a board a level may hold", MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2}), true, true},
        {"two holes", MakeLevel({"R.R", "RE.", "E.R"}, {0, 0}, {2, 2}), false, false},
        {"no hole", MakeLevel({"R.R", "R..", "..R"}, {0, 0}, {2, 2}), false, false},
        {"a gold bar on the hole", holeWithGold, false, true},
        {"start on the finish", MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {0, 0}), false, true},
        {"start off the board", MakeLevel({"R.R", "RE.", "..R"}, {0, -1}, {2, 2}), false, true},
        {"more than 64 cells", OneHole(9, 8, 8), false, true},
    };
    for (const auto& c : cases) {
        const BoardModel board = BoardModel::AnyCells(c.level);
        EXPECT_EQ(board.IsCompact(), c.compact) << c.what;
        // The cells must come back as they were given, even where the board breaks the stricter
        // rules.
        EXPECT_EQ(board.Columns(), c.level.itemsShuffled) << c.what;
        EXPECT_EQ(board.CanSlide(SwipeDirection::Left), c.slides) << c.what;
        // The remaining checks are for boards that are not compact, which must refuse both calls
        // instead of answering wrongly.
        if (c.compact) continue;
        EXPECT_THROW(board.IsSolved(), std::logic_error) << c.what;
        EXPECT_THROW(board.Key(), std::logic_error) << c.what;
    }
    // Even AnyCells needs the columns to match the size, so this is refused here as well.
    Level wrongSize = MakeLevel({"R.R", "RE.", "..R"}, {0, 0}, {2, 2});
    wrongSize.size.x = 4;
    EXPECT_THROW(BoardModel::AnyCells(wrongSize), std::invalid_argument);
}

TEST(BoardModel, ASlideCarriesTheTilesExtraPropertyAlongOnAnyBoard) {
    // Not compact (the hole carries a gold bar): the tile and the hole swap all they hold.
    Level level = MakeLevel({"...", "RE.", "..."}, {0, 0}, {2, 2});
    level.extraProps[1].ints[1] = int32_t(CellExtraProperty::Gold);
    BoardModel board = BoardModel::AnyCells(level);
    ASSERT_TRUE(board.CanSlide(SwipeDirection::Right));
    board.Slide(SwipeDirection::Right);
    // A swipe right moves the rails tile from (0, 1) to (1, 1), and the hole takes the place it
    // left.
    EXPECT_EQ(board.Hole(), (GridCoord{0, 1}));
    EXPECT_EQ(board.Type({1, 1}), CellType::Rails);
    EXPECT_EQ(board.ExtraProperty({1, 1}), CellExtraProperty::Normal);
    // The gold travels with the hole to (0, 1), while the rails tile brings its own Normal to (1,
    // 1). Moving the types alone would leave the gold behind under the tile.
    EXPECT_EQ(board.ExtraProperty({0, 1}), CellExtraProperty::Gold);
}

// ---- the completion test ----

struct CompletionCase {
    const char* what;
    Rows rows;
    GridCoord start, finish;
    bool solved;
};

// A route must take in all the gold without using a cell twice. On the dead end, the gold at (2,
// 1) joins only (1, 1), so there is no way on; on the detour, the route runs (1, 0), (2, 0), (2,
// 1), (2, 2), (1, 2). Two mines join as neighbours: in the tunnel case the route goes from (2, 0)
// to the mine at (2, 1), on to the one at (0, 1) and up to (0, 2).
TEST(BoardModelCompletion, AnswersKnownBoards) {
    // clang-format off
    const CompletionCase cases[] = {
        {"a straight line",                         {".R.", ".R.", "ER."}, {1, 0}, {1, 2}, true},
        {"the finish without rails",                {"R.R", "RRR", "ER."}, {1, 0}, {1, 2}, false},
        {"a turn at each end",                      {"RR.", ".RE", ".RR"}, {2, 0}, {0, 2}, true},
        {"a gap in the line",                       {".R.", "..E", ".R."}, {1, 0}, {1, 2}, false},
        {"a gold bar on a dead end",                {"ER.", ".RG", ".R."}, {1, 0}, {1, 2}, false},
        {"a gold bar on a detour",                  {".RR", ".RG", "ERR"}, {1, 0}, {1, 2}, true},
        {"a gold bar reached only past the start",  {".R.", "ER.", "GR."}, {1, 0}, {1, 2}, false},
        {"a gold bar on the start",                 {".R.", "ER.", ".G."}, {1, 0}, {1, 2}, true},
        {"two gold bars, both on one route",        {"ERG", "RRR", "GRR"}, {1, 0}, {1, 2}, true},
        {"two gold bars on two separate routes",    {"RRG", "RER", "GRR"}, {1, 0}, {1, 2}, false},
        {"two gold bars on opposite dead ends",     {"ER.", "GRG", ".R."}, {1, 0}, {1, 2}, false},
        {"rails joined through the tunnel",         {"RE.", "X.X", "..R"}, {2, 0}, {0, 2}, true},
        {"the same rails without the tunnel",       {"RE.", "R.R", "..R"}, {2, 0}, {0, 2}, false},
        {"a gold bar behind the tunnel",            {"R.GR", "XEXR", "...R"}, {3, 0}, {0, 2}, true},
        {"a single mine makes no tunnel",           {"R.GR", "XERR", "...R"}, {3, 0}, {0, 2}, false},
        {"a loop of rails beside the route",        {".RRR", "ERRR", "..R."}, {2, 0}, {1, 2}, true},
    };
    // clang-format on
    Testing::GameVerdict game;
    for (const CompletionCase& c : cases) {
        const Level level = MakeLevel(c.rows, c.start, c.finish);
        EXPECT_EQ(BoardModel(level).IsSolved(), c.solved) << c.what;
        // The expected answer is checked against the game too, so a mistake in the table cannot
        // pass just because the model shares it. One GameVerdict serves all the cases, and its
        // route search is reused from board to board.
        EXPECT_EQ(game.IsSolved(level), c.solved) << c.what << " (the game's own test)";
    }
}

// `board` and every board one or two slides from it.
std::vector<BoardModel> WithinTwoSlides(const BoardModel& board) {
    // At most 1 + 4 + 4 x 4 = 21 boards. Repeats are kept: a slide followed by its opposite gives
    // the first board again.
    std::vector<BoardModel> boards{board};
    for (SwipeDirection first : kSwipeDirections) {
        if (!board.CanSlide(first)) continue;
        BoardModel once = board;
        once.Slide(first);
        boards.push_back(once);
        for (SwipeDirection second : kSwipeDirections) {
            // Asked of the board after the first slide, because the hole has moved and has other
            // neighbours now.
            if (!once.CanSlide(second)) continue;
            BoardModel twice = once;
            twice.Slide(second);
            boards.push_back(twice);
        }
    }
    return boards;
}

TEST(BoardModelCompletion, AgreesWithTheGameOnTheShippedLevels) {
    Testing::GameVerdict game;
    const std::vector<Level> levels = LoadLevelFolder(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels");
    // With no levels the loop below would check nothing and the test would pass.
    ASSERT_FALSE(levels.empty());
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& level = levels[i];
        const BoardModel shuffled(level, LevelLayout::Shuffled);
        const BoardModel solved(level, LevelLayout::Solved);
        EXPECT_FALSE(shuffled.IsSolved()) << "level " << i;
        EXPECT_TRUE(solved.IsSolved()) << "level " << i;
        // The game takes the cell types from each board and everything else from the level. That
        // works for boards slid away from the layout because gold and mines stay where the level
        // has them.
        for (const BoardModel* layout : {&shuffled, &solved})
            for (const BoardModel& board : WithinTwoSlides(*layout))
                ASSERT_EQ(board.IsSolved(), game.IsSolved(level, board))
                    << "level " << i << ", board " << ::testing::PrintToString(Drawn(board));
    }
}

TEST(BoardModelCompletion, AgreesWithTheGameOnRandomBoards) {
    // The fixed seed gives the same boards on each run, so a failure reported by board number can
    // be repeated.
    Random random(20240612);
    Testing::GameVerdict game;
    constexpr int kBoards = 3000;
    int solved = 0, solvedWithGold = 0, solvedWithMines = 0;
    for (int i = 0; i < kBoards; ++i) {
        const Level level = Tools::Testing::RandomLevel(random);
        // This is the strict constructor, so a random level outside its limits would throw and
        // fail the test.
        const BoardModel board(level);
        const bool answer = board.IsSolved();
        ASSERT_EQ(answer, game.IsSolved(level))
            << "board " << i << ": " << ::testing::PrintToString(Drawn(board)) << " start "
            << ::testing::PrintToString(level.start) << " finish " << ::testing::PrintToString(level.finish);
        if (!answer) continue;
        ++solved;
        bool gold = false, mines = false;
        for (int32_t x = 0; x < board.Width(); ++x)
            for (int32_t z = 0; z < board.Height(); ++z) {
                const GridCoord c{x, z};
                // Gold on the start or the finish is left out, since a route passes those cells
                // anyway and such gold asks nothing more of it.
                gold |=
                    board.ExtraProperty(c) == CellExtraProperty::Gold && !(c == level.start) && !(c == level.finish);
                // A mine counts wherever it stands, whether or not the route goes through a
                // tunnel.
                mines |= board.ExtraProperty(c) == CellExtraProperty::Mine;
            }
        // A bool adds 0 or 1, so a solved board with both gold and mines raises both counts.
        solvedWithGold += gold;
        solvedWithMines += mines;
    }
    // The agreement means something only when both answers come up often, with gold and mines.
    EXPECT_GT(solved, kBoards / 5);
    // With 3000 boards, the solved ones must number more than 600 and fewer than 2400.
    EXPECT_LT(solved, kBoards * 4 / 5);
    EXPECT_GT(solvedWithGold, kBoards / 20);
    // More than 60 solved boards must have mines, against more than 150 with gold. A change to the
    // random levels can fail these limits even when the model and the game agree on every board.
    EXPECT_GT(solvedWithMines, kBoards / 50);
    std::printf("%d of %d boards solved, %d of them with gold, %d with mines\n", solved, kBoards, solvedWithGold,
                solvedWithMines);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
