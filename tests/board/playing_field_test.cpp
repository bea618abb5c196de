/*
 * Loads small boards from text layouts and checks the cells, gold bars and mines that result. Load
 * comes first in each fixture test: it fills the field from the object pools, and the checks then
 * compare the field, the pools and the state kept for the engine. The last test needs no loaded
 * board and follows a single CellItem through its states.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "board/cell_item.h"
#include "board_scene.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::BoardScene;

class PlayingFieldTest : public BoardScene {};

TEST_F(PlayingFieldTest, HoldsEachCellWhereItsLevelPutsIt) {
    // The strings run from the top of the board down, so the first one has the highest z. The E,
    // third in the first string, is therefore the cell at (2, 2), and the two X are at (0, 0) and
    // (2, 0).
    PlayingField& f = Load({"S R E", ". G .", "X R X"}, {1, 0}, {1, 2});
    ASSERT_EQ(f.LengthX(), 3);
    ASSERT_EQ(f.LengthZ(), 3);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t z = 0; z < 3; ++z) {
            CellBehaviour* cell = f(x, z);
            ASSERT_NE(cell, nullptr);
            // The level's table is indexed by column first, then by height within the column, the
            // same order as f(x, z).
            EXPECT_EQ(int32_t(cell->Type()), level->itemsShuffled[size_t(x)].ints[size_t(z)]);
            // Cells stand one world unit apart on the plane y = 0, so grid and world coordinates
            // agree in number.
            EXPECT_EQ(cell->Position(), (Vec3(float(x), 0.0f, float(z))));
            EXPECT_EQ(cell->IndexPosition(), (GridCoord{x, z}));
            EXPECT_EQ(f[(GridCoord{x, z})], cell);
            // Set up column by column, bottom to top.
            EXPECT_EQ(Made<CellBehaviour>(kCellPool)[size_t(x * 3 + z)], cell);
            EXPECT_EQ(cell->LevelRef(), level.get());
        }
    }
    EXPECT_EQ(CellBehaviour::EmptyCell(engine), f(2, 2));
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(engine), (GridCoord{2, 2}));
}

TEST_F(PlayingFieldTest, AccessOutsideTheBoardIsAnError) {
    PlayingField& f = Load({"R E", "R ."}, {0, 0}, {0, 1});
    // On a 2 by 2 board the valid coordinates are 0 and 1. Each case takes one coordinate a single
    // step outside and keeps the other valid, so both bounds of both axes are tried.
    for (GridCoord c : {GridCoord{-1, 0}, GridCoord{2, 0}, GridCoord{0, -1}, GridCoord{0, 2}}) {
        EXPECT_THROW(f[c], std::out_of_range);
        EXPECT_THROW(f(c.x, c.z), std::out_of_range);
    }
}

TEST_F(PlayingFieldTest, MovesSwapEntries) {
    PlayingField& f = Load({"R E", "R ."}, {0, 0}, {0, 1});
    CellBehaviour* hole = f(1, 1);
    CellBehaviour* tile = f(0, 1);
    // Both forms of access return a reference to the stored pointer, which is what lets std::swap
    // write through them. Only the entries trade places here; the cells themselves are not told.
    std::swap(f(1, 1), f[(GridCoord{0, 1})]);
    EXPECT_EQ(f(0, 1), hole);
    EXPECT_EQ(f[(GridCoord{1, 1})], tile);
}

TEST_F(PlayingFieldTest, PlacesGoldBarsAndMinesFromTheirPools) {
    Load({"S R E", ". G .", "X R X"}, {1, 0}, {1, 2});
    const std::vector<GoldItemBehaviour*> gold = InUse<GoldItemBehaviour>(kGoldItemPool);
    ASSERT_EQ(gold.size(), 1u);
    // The G in the middle of the layout is cell (1, 1), which puts the bar at x = 1, z = 1.
    EXPECT_EQ(gold[0]->GetTransform().Position(), (Vec3(1, 0, 1)));
    EXPECT_EQ(Cell(1, 1).goldItemRef, gold[0]);
    EXPECT_EQ(LevelController::GoldBarsAmount(engine), 1);
    const std::vector<MineBehaviour*> mines = InUse<MineBehaviour>(kMineObjectPool);
    ASSERT_EQ(mines.size(), 2u);
    // Taken in set-up order: the left mine first.
    EXPECT_EQ(mines[0]->cellRef, &Cell(0, 0));
    EXPECT_EQ(mines[1]->cellRef, &Cell(2, 0));
    EXPECT_EQ(mines[1]->GetTransform().Position(), (Vec3(2, 0, 0)));
    EXPECT_TRUE(LevelController::HasMines(engine));
}

TEST_F(PlayingFieldTest, WithTwoHolesTheOneSetUpLastIsTheHole) {
    PlayingField& f = Load({"E R", "E R"}, {1, 0}, {1, 1});
    // Column 0 is set up from z = 0 upwards, so the E at (0, 1) comes after the one at (0, 0) and
    // replaces it as the empty cell.
    EXPECT_EQ(CellBehaviour::EmptyCell(engine), f(0, 1));
    // The earlier E still looks like a hole and stays immovable, although EmptyCell no longer
    // points to it.
    EXPECT_EQ(f(0, 0)->meshRenderer->sharedMaterial, Materials().invisible);
    EXPECT_FALSE(f(0, 0)->IsMovable());
}

TEST_F(PlayingFieldTest, TakesItsPiecesFromTheBoardPools) {
    Load({"S R E", ". G .", "X R X"}, {1, 0}, {1, 2});
    const struct {
        const char* pool;
        size_t inUse;
    } cases[] = {{"Cell", 9}, {"GoldItem", 1}, {"MineObject", 2}};
    // Nine cells for a 3 by 3 board: the hole and the '.' squares take one from the pool as well.
    for (const auto& c : cases) {
        const ObjectPool* pool = PoolRegistry::Of(engine).GetPool(c.pool);
        ASSERT_NE(pool, nullptr) << c.pool;
        EXPECT_EQ(pool->ActiveCount(), c.inUse) << c.pool;
    }
}

TEST_F(PlayingFieldTest, PiecesOfAKindShareTheirTemplatesMaterial) {
    Load({"G R E", "G R .", "R R ."}, {0, 0}, {0, 2});
    const Renderer* first = Cell(0, 1).goldItemRef->GetSceneObject().GetComponent<Renderer>();
    const Renderer* second = Cell(0, 2).goldItemRef->GetSceneObject().GetComponent<Renderer>();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Equal pointers mean one material object serves both bars, so a change made to it would show
    // on each of them.
    EXPECT_EQ(first->sharedMaterial, second->sharedMaterial);
    // This holds across contents too: (0, 1) carries gold and (1, 1) is a plain R.
    EXPECT_EQ(Cell(0, 1).meshRenderer->sharedMaterial, Cell(1, 1).meshRenderer->sharedMaterial);
}

TEST(CellItem, PairsATypeWithItsCell) {
    CellItem item;
    EXPECT_EQ(item.Type(), CellType::Empty);
    EXPECT_EQ(item.Cell(), nullptr);
    Engine engine;
    LogCapture log;
    // After the assembly, whose pools the board controller looks up as it wakes.
    BoardAssembly board(engine);
    engine.CreateObject("LevelController").AddComponent<LevelController>();
    EXPECT_TRUE(log.Errors().empty()) << ::testing::PrintToString(log.Errors());
    // A cell keeps the address of its level, as LevelRef shows, so the level is a named local and
    // not a temporary passed to Init.
    const Level level = Testing::MakeLevel({"S"}, {0, 0}, {0, 0});
    CellBehaviour& cell = board.Pieces().GetCell();
    cell.Init(CellType::Static, CellBehaviour::ExtraProperty::Normal, level, board.Pieces());
    item.InitGroundItem(&cell);
    EXPECT_EQ(item.Type(), CellType::Static);
    EXPECT_EQ(item.Cell(), &cell);
    // Emptying drops the cell pointer along with the type, which brings the item back to its
    // default state.
    item.InitEmptyItem();
    EXPECT_EQ(item.Type(), CellType::Empty);
    EXPECT_EQ(item.Cell(), nullptr);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
