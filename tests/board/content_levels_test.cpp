// The levels shipped in content/levels: all load, none is solved as the player receives it,
// each was shuffled from a solved layout, and slides can bring it back to that layout.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <unordered_set>

#include "board/level_controller.h"
#include "board/playing_field.h"
#include "level/cell_types.h"
#include "level/level_file.h"
#include "pathfinder/path_finder.h"
#include "platform/engine/engine.h"
#include "scene/board_assembly.h"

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

// Breadth first over the boards one slide apart: a tile that can move (plain or rails, nothing
// standing on it) next to the hole slides into it.
bool SlidesReach(const Level& level, const Layout& from, const Layout& to) {
    const int32_t w = level.size.x, h = level.size.z;
    const Layout extras = Flatten(level.extraProps);
    std::unordered_set<Layout, LayoutHash> seen{from};
    std::deque<Layout> queue{from};
    while (!queue.empty()) {
        const Layout board = std::move(queue.front());
        queue.pop_front();
        if (board == to) return true;
        const auto hole = size_t(std::find(board.begin(), board.end(), int32_t(CellType::Empty)) - board.begin());
        const int32_t hx = int32_t(hole) / h, hz = int32_t(hole) % h;
        for (GridCoord step : {GridCoord::Left(), GridCoord::Right(), GridCoord::Up(), GridCoord::Down()}) {
            const int32_t x = hx + step.x, z = hz + step.z;
            if (x < 0 || z < 0 || x >= w || z >= h) continue;
            const size_t tile = size_t(x * h + z);
            const auto type = CellType(board[tile]);
            if ((type != CellType::Movable && type != CellType::Rails) || extras[tile] != 0) continue;
            Layout next = board;
            std::swap(next[tile], next[hole]);
            if (seen.insert(next).second) queue.push_back(std::move(next));
        }
    }
    return false;
}

class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() { engine.CreateObject("LevelController").AddComponent<LevelController>(); }

    bool Solved(const Level& level) {
        board.ReturnAll();
        field = std::make_unique<PlayingField>(level, board.Pieces());
        PathFinder::Route route;
        return PathFinder::IsLevelCompleted(level, *field, route);
    }

    Engine engine;
    BoardAssembly board{engine};
    std::unique_ptr<PlayingField> field;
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
