// The levels shipped in content/levels: all load, none is solved as the player receives it,
// each was shuffled from a solved layout, and slides can bring it back to that layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

#include "level/cell_types.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/random.h"
#include "rules/board_model.h"

namespace Kelvane::Dunmoor {
namespace {

using Layout = std::vector<int32_t>;  // [x * height + z]

Layout Flatten(const std::vector<Level::IntArray>& columns) {
    Layout cells;
    for (const Level::IntArray& column : columns) cells.insert(cells.end(), column.ints.begin(), column.ints.end());
    return cells;
}

struct LayoutHash {
    size_t operator()(const Layout& cells) const {
        uint64_t h = 1469598103934665603ull;
        for (int32_t v : cells) h = (h ^ uint64_t(uint32_t(v))) * 1099511628211ull;
        return size_t(h);
    }
};

// The boards one slide away: a tile that can move (plain or rails, nothing standing on it) next
// to the hole slides into it. Slides undo themselves, so the relation is symmetric.
std::vector<Layout> Neighbours(const Level& level, const Layout& extras, const Layout& board) {
    const int32_t w = level.size.x, h = level.size.z;
    const auto hole = size_t(std::find(board.begin(), board.end(), int32_t(CellType::Empty)) - board.begin());
    const int32_t hx = int32_t(hole) / h, hz = int32_t(hole) % h;
    std::vector<Layout> next;
    for (GridCoord step : {GridCoord::Left(), GridCoord::Right(), GridCoord::Up(), GridCoord::Down()}) {
        const int32_t x = hx + step.x, z = hz + step.z;
        if (x < 0 || z < 0 || x >= w || z >= h) continue;
        const size_t tile = size_t(x * h + z);
        const auto type = CellType(board[tile]);
        if ((type != CellType::Movable && type != CellType::Rails) || extras[tile] != 0) continue;
        Layout moved = board;
        std::swap(moved[tile], moved[hole]);
        next.push_back(std::move(moved));
    }
    return next;
}

// Breadth first from both ends at once, a whole layer of the smaller side at a time: a level some
// twenty-five slides from its solved layout meets in the middle after a few thousand boards, where
// a search from one end alone would visit millions.
bool SlidesReach(const Level& level, const Layout& from, const Layout& to) {
    if (from == to) return true;
    const Layout extras = Flatten(level.extraProps);
    std::unordered_set<Layout, LayoutHash> seen[2] = {{from}, {to}};
    std::vector<Layout> frontier[2] = {{from}, {to}};
    while (!frontier[0].empty() && !frontier[1].empty()) {
        const int side = frontier[0].size() <= frontier[1].size() ? 0 : 1;
        std::vector<Layout> layer;
        for (const Layout& board : frontier[side]) {
            for (Layout& next : Neighbours(level, extras, board)) {
                if (seen[1 - side].count(next)) return true;
                if (seen[side].insert(next).second) layer.push_back(std::move(next));
            }
        }
        frontier[side] = std::move(layer);
    }
    return false;
}

class ShippedLevels : public ::testing::Test {
protected:
    // The board controller's question, on the board as it holds a level's.
    bool Solved(const Level& level) {
        PathFinder::Route route;
        return finder.IsLevelCompleted(level, BoardModel::AnyCells(level), route);
    }

    Random random;
    PathFinder finder{random};
};

TEST_F(ShippedLevels, AreShuffledFromASolvedLayoutAndSolvable) {
    const LevelsDatabase database = LoadLevelsDatabase(std::string(DUNMOOR_SOURCE_DIR) + "/content/levels");
    ASSERT_GE(database.levels.size(), 5u);
    for (size_t i = 0; i < database.levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const Level& level = database.levels[i];
        EXPECT_FALSE(Solved(level)) << "solved before the first move";
        Level unshuffled = level;
        unshuffled.itemsShuffled = level.items;
        // As loaded with itemsShuffled equal to the solved layout: complete at the first touch.
        EXPECT_TRUE(Solved(unshuffled));
        EXPECT_TRUE(SlidesReach(level, Flatten(level.itemsShuffled), Flatten(level.items)));
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
