/*
 * Checks the cells of a loaded board: their look, event subscriptions, slides and bumps, and what
 * is left over when pooled pieces are used again. Most tests load a board drawn as text, with the
 * last row at z = 0, fetch cells by column and row, and step the engine themselves to let
 * animation time pass. Loads within one test share the engine and the pools, which is how a
 * handler or reference kept from an earlier board shows up. The last two tests build a bare engine
 * to see what works without a level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board_scene.h"
#include "platform/engine/animator.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::BoardScene;
using Extra = CellBehaviour::ExtraProperty;

// The component must sit on a scene object that has an Animator, since the result of the lookup is
// used directly. The value is a hash, so tests compare it with Animator::StringToHash of the
// trigger's name.
int32_t LastTrigger(const Component& c) { return c.GetSceneObject().GetComponent<Animator>()->LastTrigger(); }
bool RendererShown(const CellBehaviour& cell) { return cell.meshRenderer->GetSceneObject().ActiveSelf(); }
bool RailsShown(const CellBehaviour& cell) { return cell.railsBehaviourRef->GetSceneObject().ActiveSelf(); }
class CellTest : public BoardScene {
protected:
    size_t SubscribedToFinal() { return LevelController::OnFinalAnimation(engine).Count(); }
    // Cells whose own handler listens to the environment's end; the rail pieces and mines listen to
    // the same event for themselves.
    size_t SubscribedToDisable() {
        size_t listening = 0;
        for (CellBehaviour* cell : Made<CellBehaviour>(kCellPool))
            listening += LevelController::OnDisableEnvironment(engine).Contains(
                             LevelController::CellEvent::Handler::Bind<&CellBehaviour::DisableRailObject>(cell))
                             ? 1
                             : 0;
        return listening;
    }
};

TEST_F(CellTest, IndexPositionRoundsHalvesToEven) {
    Load({"R"}, {0, 0}, {0, 0});
    CellBehaviour& cell = Cell(0, 0);
    // A half goes to the even side: 2.5 goes down to 2 and 3.5 up to 4. Rounding halves away from
    // zero would give 3 for 2.5 and -1 for -0.5. The values 1.49 and 2.51 are no ties and go to
    // the nearest, 1 and 3.
    const struct {
        float x, z;
        GridCoord cellAt;
    } cases[] = {{2.5f, 0.0f, {2, 0}}, {3.5f, 1.0f, {4, 1}}, {-0.5f, 0.5f, {0, 0}}, {1.49f, 2.51f, {1, 3}}};
    for (const auto& c : cases) {
        cell.GetTransform().SetPosition({c.x, 0.0f, c.z});
        EXPECT_EQ(cell.IndexPosition(), c.cellAt) << c.x << ", " << c.z;
    }
}

TEST_F(CellTest, EachKindOfCellGetsItsLook) {
    Load({"E . R S", "G X X ."}, {1, 0}, {2, 1});
    // The hole keeps its renderer and rails objects active and is unseen through its material,
    // while a mine cell has both objects switched off, though its rail piece stays its child.
    const struct {
        GridCoord cell;
        const std::shared_ptr<Material>* material;
        bool renderer, rails, railsUnderCell, movable;
    } cases[] = {
        {{0, 1}, &Materials().invisible, true, true, true, false},  // the hole
        {{1, 1}, &Materials().path, true, true, true, true},        // plain tile
        {{2, 1}, &Materials().path, true, true, true, true},        // rails
        {{3, 1}, &Materials().ground, true, true, true, false},     // ground
        {{0, 0}, &Materials().path, true, true, true, false},       // gold bar
        {{1, 0}, &Materials().path, false, false, true, false},     // mine: neither tile nor rails
    };
    for (const auto& c : cases) {
        const CellBehaviour& cell = Cell(c.cell.x, c.cell.z);
        SCOPED_TRACE(cell.IndexPosition().x * 10 + cell.IndexPosition().z);
        EXPECT_EQ(cell.meshRenderer->sharedMaterial, *c.material);
        EXPECT_EQ(RendererShown(cell), c.renderer);
        EXPECT_EQ(RailsShown(cell), c.rails);
        EXPECT_EQ(cell.railsBehaviourRef->GetSceneObject().Parent() == &cell.GetSceneObject(), c.railsUnderCell);
        EXPECT_EQ(cell.railsBehaviourRef->CurrentRailsType(), Rails::None);
        EXPECT_EQ(cell.IsMovable(), c.movable);
        EXPECT_EQ(cell.GetTransform().LocalScale(), Vec3(1.0f));
    }
    EXPECT_TRUE(Cell(0, 0).HasGoldBar());
    EXPECT_TRUE(Cell(1, 0).IsMine());
}

TEST_F(CellTest, GroundCellsCarrySceneryAtAQuarterTurn) {
    Load({"S S S S", "S S S S", "S S S S", "S S S R"}, {3, 0}, {3, 3});
    std::set<int> turns;
    const std::vector<SceneObject*> decorations =
        Testing::PoolObjects(engine, EnvironmentSkinBehavior::kPoolName, true);
    for (SceneObject* scenery : decorations) {
        ASSERT_NE(scenery->Parent(), nullptr);
        const CellBehaviour* cell = scenery->Parent()->GetComponent<CellBehaviour>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Type(), CellType::Static);
        EXPECT_EQ(scenery->GetTransform().Position(), cell->Position());
        const float y = scenery->GetTransform().LocalEulerAngles().y;
        // The nearest quarter turn, taken modulo 4 so that a full turn counts as none: 270 gives
        // 3, while 359.999 gives 4 and then 0.
        const int quarter = int(std::lround(y / 90.0f)) % 4;
        EXPECT_NEAR(y, float(std::lround(y / 90.0f) * 90), 0.01f);
        turns.insert(quarter);
    }
    EXPECT_EQ(decorations.size(), 15u);
    EXPECT_GE(turns.size(), 3u);
}

TEST_F(CellTest, FinalAnimationPlaysOncePerSetUp) {
    Load({"R E", "R S"}, {0, 0}, {0, 1});
    EXPECT_EQ(SubscribedToFinal(), 4u);
    const std::vector<CellBehaviour*> cells = InUse<CellBehaviour>(kCellPool);
    ASSERT_EQ(cells.size(), 4u);
    LevelController::OnFinalAnimation(engine).Invoke();
    for (CellBehaviour* cell : cells) EXPECT_EQ(LastTrigger(*cell), Animator::StringToHash("Final"));
    EXPECT_EQ(SubscribedToFinal(), 0u);
    // Twenty steps of 0.05 make one second, enough for the first clip to end. Without this wait
    // the last check could see that clip still playing.
    for (int i = 0; i < 20; ++i) engine.Step(0.05f);
    LevelController::OnFinalAnimation(engine).Invoke();  // nobody listens any more
    // Asks IsPlaying, since the last trigger would still read Final from the first call and tell
    // nothing about the second.
    for (CellBehaviour* cell : cells) EXPECT_FALSE(cell->GetSceneObject().GetComponent<Animator>()->IsPlaying());
}

TEST_F(CellTest, ReusedCellsHoldOneSubscriptionToEachEvent) {
    const std::vector<std::string> rows = {"R E G", "R S X", "R . X"};
    Load(rows, {0, 0}, {0, 2});
    // Three columns of three rows give 9 cells. Gold bars and mines stand on rails, so the three
    // R, the G and the two X make the 6 rail cells; the hole, the ground and the plain tile do not
    // listen.
    const size_t cells = 9, railCells = 6;
    EXPECT_EQ(SubscribedToFinal(), cells);
    EXPECT_EQ(SubscribedToDisable(), railCells);
    const std::vector<CellBehaviour*> firstCells = InUse<CellBehaviour>(kCellPool);
    ASSERT_EQ(firstCells.size(), cells);
    for (int load = 0; load < 3; ++load) Load(rows, {0, 0}, {0, 2});
    // The same pooled cells again, not new ones.
    EXPECT_EQ(InUse<CellBehaviour>(kCellPool), firstCells);
    EXPECT_EQ(SubscribedToFinal(), cells);
    EXPECT_EQ(SubscribedToDisable(), railCells);
    // Set up again without going back to the pool first.
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t z = 0; z < 3; ++z)
            Cell(x, z).Init(Cell(x, z).Type(), Cell(x, z).GetExtraProperty(), *level, pieces);
    // Init ran again on cells that were still subscribed, so it has to replace the old handler,
    // not add to it: a second one per cell would make 18 here.
    EXPECT_EQ(SubscribedToFinal(), cells);
    EXPECT_EQ(SubscribedToDisable(), railCells);
    pieces.ReturnAll();
    EXPECT_EQ(SubscribedToFinal(), 0u);
    EXPECT_EQ(SubscribedToDisable(), 0u);
}

TEST_F(CellTest, RailCellsStopListeningWhenTheEnvironmentIsDisabled) {
    Load({"R E", "R R"}, {0, 0}, {0, 1});
    EXPECT_EQ(SubscribedToDisable(), 3u);
    LevelController::OnDisableEnvironment(engine).Invoke();
    EXPECT_EQ(SubscribedToDisable(), 0u);
    EXPECT_EQ(SubscribedToFinal(), 4u);
}

TEST_F(CellTest, MoveFiresTheTriggerOfItsDirection) {
    Load({"R . .", ". E .", ". . R"}, {2, 0}, {0, 2});
    // MoveDown is the fallback: a direction that is not a single step left, right or up, such as
    // (2, 0) or (0, 0), fires it too.
    const struct {
        GridCoord direction;
        const char* trigger;
    } cases[] = {{{-1, 0}, "MoveLeft"}, {{1, 0}, "MoveRight"}, {{0, 1}, "MoveUp"},
                 {{0, -1}, "MoveDown"}, {{2, 0}, "MoveDown"},  {{0, 0}, "MoveDown"}};
    for (const auto& c : cases) {
        CellBehaviour& tile = Cell(1, 0);
        tile.Move(c.direction, nullptr);
        EXPECT_EQ(LastTrigger(tile), Animator::StringToHash(c.trigger)) << c.trigger;
    }
}

TEST_F(CellTest, SlideCallsBackThenFixesThePositionOneFrameLater) {
    Load({"R E", "R ."}, {0, 0}, {0, 1});
    CellBehaviour& tile = Cell(0, 1);
    int calls = 0;
    uint64_t calledInFrame = 0;
    // The rail tile at (0, 1) slides right into the hole at (1, 1). The callback puts the tile off
    // its target on purpose, so the exact position seen later can't come from the clip alone.
    tile.Move({1, 0}, [&] {
        ++calls;
        calledInFrame = engine.GetClock().FrameCount();
        // Whatever the clip left, the cell lands exactly on its target a frame later.
        tile.GetTransform().SetPosition({0.97f, 0.01f, 1.02f});
    });
    while (calls == 0 && engine.GetClock().FrameCount() < 100) engine.Step(0.05f);
    // The loop above also ends at frame 100, so a callback that never comes fails here instead of
    // hanging the test.
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(tile.Position(), (Vec3(0.97f, 0.01f, 1.02f)));
    engine.Step(0.05f);
    EXPECT_EQ(engine.GetClock().FrameCount(), calledInFrame + 1);
    EXPECT_EQ(tile.Position(), (Vec3(1, 0, 1)));
    EXPECT_EQ(tile.IndexPosition(), (GridCoord{1, 1}));
    for (int i = 0; i < 10; ++i) engine.Step(0.05f);
    EXPECT_EQ(calls, 1);
}

TEST_F(CellTest, HoleTeleportsToAnyCell) {
    Load({"R E", "R ."}, {0, 0}, {0, 1});
    CellBehaviour::SetEmptyCellPosition(engine, {1, 0});
    // Cell(1, 1) still finds the hole after it moved, so the lookup goes by the place given at
    // loading, not by the present position.
    EXPECT_EQ(Cell(1, 1).Position(), (Vec3(1, 0, 0)));
    EXPECT_EQ(CellBehaviour::EmptyCellPosition(engine), (GridCoord{1, 0}));
    Cell(1, 1).DisableRenderer();
    EXPECT_FALSE(RendererShown(Cell(1, 1)));
    EXPECT_TRUE(Cell(1, 1).GetSceneObject().ActiveSelf());
    Cell(1, 1).EnableRenderer();
    EXPECT_TRUE(RendererShown(Cell(1, 1)));
}

TEST_F(CellTest, MineCellShowsItsTileOnlyWhenTheMineHides) {
    Load({"X E", "X R"}, {1, 0}, {0, 1});
    CellBehaviour& mineCell = Cell(0, 1);
    EXPECT_FALSE(RendererShown(mineCell));
    EXPECT_FALSE(RailsShown(mineCell));
    // Shows the tile, plays the final clip at once and drops this cell's wait for the final event,
    // so the count goes from 4 to 3 and that event will not start the clip a second time. Having
    // the renderer on does not make the tile visible, as its material is the invisible one.
    mineCell.PlayUnderMineAnimation();
    EXPECT_TRUE(RendererShown(mineCell));
    EXPECT_EQ(mineCell.meshRenderer->sharedMaterial, Materials().invisible);
    EXPECT_EQ(LastTrigger(mineCell), Animator::StringToHash("Final"));
    EXPECT_EQ(SubscribedToFinal(), 3u);
}

TEST_F(CellTest, GoldCellHighlightsOnlyItsOwnBar) {
    Load({"G E", "R ."}, {0, 0}, {0, 1});
    ASSERT_EQ(InUse<GoldItemBehaviour>(kGoldItemPool).size(), 1u);
    GoldItemBehaviour& bar = *InUse<GoldItemBehaviour>(kGoldItemPool)[0];
    Cell(0, 1).HighlightGoldItem();
    EXPECT_EQ(LastTrigger(bar), Animator::StringToHash("Highlight"));
    // The pooled cell that carried the bar is set up without one: it no longer points at it.
    Load({"R E", "G ."}, {0, 0}, {0, 1});
    EXPECT_EQ(&Cell(0, 1), Made<CellBehaviour>(kCellPool)[1]);
    EXPECT_EQ(Cell(0, 1).goldItemRef, nullptr);
    Cell(0, 1).HighlightGoldItem();  // nothing to highlight, nothing happens
    EXPECT_EQ(Cell(0, 0).goldItemRef, &bar);
}

// A bump's path, frame by frame at 60 frames a second: the tile's and its piece's offsets from where
// each rested, along the bump and across it.
struct BumpPath {
    float furthest = 0.0f;  // along the bump
    float leastAlong = 0.0f;
    float widest = 0.0f;  // across it, either way
    int furthestFrame = 0;
    bool pieceKeptUp = true;
    Vec3 end{0.0f};
    Vec3 pieceEnd{0.0f};
};

// Must be called before the first step after Bump, as the positions on entry are taken for the
// resting places. The direction has to be a unit step, because it is not normalised: with (2, 0)
// an offset of 0.05 would read as 0.1. Without a piece, pieceKeptUp stays true and pieceEnd stays
// zero, so a caller should compare pieceEnd only when it passed one.
BumpPath FollowBump(Engine& engine, CellBehaviour& cell, Transform* piece, GridCoord towards, int frames) {
    const Vec3 home = cell.Position();
    const Vec3 pieceHome = piece ? piece->Position() : Vec3(0.0f);
    const Vec3 along(float(towards.x), 0.0f, float(towards.z));
    BumpPath path;
    for (int frame = 1; frame <= frames; ++frame) {
        engine.Step(1.0f / 60.0f);
        const Vec3 offset = cell.Position() - home;
        // The dot product gives the signed distance towards the hole: for a bump down, (0, 0,
        // -0.05) against (0, 0, -1) is 0.05. What is left after taking that part away is the
        // sideways drift.
        const float out = glm::dot(offset, along);
        if (out > path.furthest) path.furthest = out, path.furthestFrame = frame;
        path.leastAlong = std::min(path.leastAlong, out);
        path.widest = std::max(path.widest, glm::length(offset - along * out));
        if (piece && glm::length(piece->Position() - pieceHome - offset) > 1e-5f) path.pieceKeptUp = false;
    }
    path.end = cell.Position();
    if (piece) path.pieceEnd = piece->Position();
    return path;
}

TEST_F(CellTest, ABumpLeansTheTileAndWhatStandsOnItIntoTheHoleAndBackExactly) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        GridCoord cell;
        GridCoord towards;  // the hole's side
    } cases[] = {
        {"fixed ground, right", {"S E", "R ."}, {0, 1}, {1, 0}},
        {"a gold bar, down", {"G R", "E ."}, {0, 1}, {0, -1}},
        {"a mine, left", {"E X", "X R"}, {1, 1}, {-1, 0}},
        {"a rail tile, up", {"E .", "R R"}, {0, 0}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.rows, {1, 0}, {0, 1});
        CellBehaviour& cell = Cell(c.cell.x, c.cell.z);
        Transform* piece = nullptr;
        if (cell.HasGoldBar()) piece = &cell.goldItemRef->GetTransform();
        for (MineBehaviour* mine : InUse<MineBehaviour>(kMineObjectPool))
            if (mine->cellRef == &cell) piece = &mine->GetTransform();
        if (cell.HasGoldBar() || cell.IsMine()) {
            ASSERT_NE(piece, nullptr);
        }
        const Vec3 pieceHome = piece ? piece->Position() : Vec3(0.0f);

        cell.Bump(c.towards, 0.1f);
        EXPECT_TRUE(cell.IsBumping());
        const BumpPath path = FollowBump(engine, cell, piece, c.towards, 20);
        EXPECT_GT(path.furthest, 0.09f);
        EXPECT_LE(path.furthest, 0.1f + 1e-5f);
        EXPECT_GE(path.leastAlong, 0.0f);  // never away from the hole
        EXPECT_LT(path.widest, 1e-6f);
        // Out quickly, back more gently: the furthest point comes in the first half.
        EXPECT_LT(path.furthestFrame, int(CellBehaviour::kBumpSeconds * 60.0f / 2.0f));
        EXPECT_TRUE(path.pieceKeptUp);
        EXPECT_EQ(path.end, c.cell.ToWorld());
        if (piece) {
            EXPECT_EQ(path.pieceEnd, pieceHome);
        }
        EXPECT_FALSE(cell.IsBumping());
    }
}

TEST_F(CellTest, ACellBackInItsPoolMidBumpRestsOnItsCellAndIsNotMovedAgain) {
    Load({"G E", "S R"}, {1, 0}, {0, 1});
    CellBehaviour& gold = Cell(0, 1);
    CellBehaviour& ground = Cell(0, 0);
    GoldItemBehaviour& bar = *gold.goldItemRef;
    gold.Bump({1, 0}, 0.1f);
    ground.Bump({0, 1}, 0.1f);
    // Four frames are about 0.067 seconds. The two assertions that follow make sure that cell and
    // bar are displaced when the pool takes them back.
    for (int i = 0; i < 4; ++i) engine.Step(1.0f / 60.0f);
    ASSERT_GT(gold.Position().x, 0.01f);
    ASSERT_GT(bar.GetTransform().Position().x, 0.01f);

    // No engine step comes before the positions are read, so the return to the pool must itself
    // end the bump and put the cell back.
    pieces.ReturnAll();
    EXPECT_EQ(gold.Position(), (Vec3(0, 0, 1)));
    EXPECT_EQ(ground.Position(), (Vec3(0, 0, 0)));
    EXPECT_FALSE(gold.IsBumping());

    // The same pieces on another board, and past the time the bumps would have taken.
    Load({"R E", "G S"}, {0, 0}, {0, 1});
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
    for (int32_t x = 0; x < 2; ++x)
        for (int32_t z = 0; z < 2; ++z) EXPECT_EQ(Cell(x, z).Position(), (GridCoord{x, z}.ToWorld())) << x << ", " << z;
    ASSERT_NE(Cell(0, 0).goldItemRef, nullptr);
    EXPECT_EQ(Cell(0, 0).goldItemRef->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(Cell(0, 0).goldItemRef->GetTransform().Position().z, 0.0f);
}

TEST_F(CellTest, UpdateRailsObjectShowsTheShape) {
    Load({"R E", "R ."}, {0, 0}, {0, 1});
    CellBehaviour& cell = Cell(0, 0);
    cell.UpdateRailsObject(Rails::Turn, {0, 90, 0});
    EXPECT_EQ(cell.railsBehaviourRef->CurrentRailsType(), Rails::Turn);
    EXPECT_TRUE(cell.railsBehaviourRef->turnRef->ActiveSelf());
    EXPECT_FALSE(cell.railsBehaviourRef->straightRef->ActiveSelf());
}

// The calls differ when there is nothing to find: EmptyCell and Find return null, while those that
// need a hole's position or the controller's state throw logic_error. A caller can use the first
// kind to ask whether a board exists.
TEST(CellWithoutBoard, HoleAndCountsNeedABoardAndAController) {
    Engine engine;
    EXPECT_EQ(CellBehaviour::EmptyCell(engine), nullptr);
    EXPECT_THROW(CellBehaviour::EmptyCellPosition(engine), std::logic_error);
    EXPECT_THROW(CellBehaviour::SetEmptyCellPosition(engine, {0, 0}), std::logic_error);
    EXPECT_EQ(LevelController::Find(engine), nullptr);
    EXPECT_THROW(LevelController::HasMines(engine), std::logic_error);
    EXPECT_THROW(LevelController::SetGoldBarsAmount(engine, 1), std::logic_error);
}

TEST(RailPiece, InitShowsOneShapeAndKeepsOrChangesItsParent) {
    Engine engine;
    BoardAssembly board(engine);
    CellBehaviour& cell = board.Pieces().GetCell();
    RailsBehaviour& rails = *cell.railsBehaviourRef;
    const Vec3 before = rails.GetTransform().EulerAngles();
    // Rails::None hides the four shapes and ignores the rotation: 180 is asked for, but the angles
    // stay as they were.
    rails.Init(Rails::None, {0, 180, 0});
    EXPECT_EQ(rails.GetTransform().EulerAngles(), before);
    for (SceneObject* shape : {rails.cross3Ref, rails.cross4Ref, rails.straightRef, rails.turnRef})
        EXPECT_FALSE(shape->ActiveSelf());
    // Two calls in a row: the second has to hide the straight shape again and replace the angle 90
    // by 270, not add to it.
    rails.Init(Rails::Straight, {0, 90, 0});
    rails.Init(Rails::Turn, {0, 270, 0});
    EXPECT_FALSE(rails.straightRef->ActiveSelf());
    EXPECT_TRUE(rails.turnRef->ActiveSelf());
    EXPECT_NEAR(rails.GetTransform().EulerAngles().y, 270.0f, 0.01f);

    cell.GetTransform().SetPosition({2, 0, 3});
    // With false as the last argument the null parent is ignored and the piece stays under the
    // cell. With that argument left at its default, the same null detaches the piece, which keeps
    // the world position it had under the cell, (2, 0, 3).
    rails.Init(Rails::Cross4, {}, nullptr, false);
    EXPECT_EQ(rails.GetSceneObject().Parent(), &cell.GetSceneObject());
    rails.Init(Rails::Cross4, {}, nullptr);
    EXPECT_EQ(rails.GetSceneObject().Parent(), nullptr);
    EXPECT_EQ(rails.GetTransform().Position(), (Vec3(2, 0, 3)));
}

}  // namespace
}  // namespace Kelvane::Dunmoor
