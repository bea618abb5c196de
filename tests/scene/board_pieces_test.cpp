// The board's templates and pools as the scene assembles them, and the piece source that boards
// take their pieces from.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "../board/level_text.h"
#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/pool/pooled_object.h"
#include "platform/framework/tween/tween.h"
#include "scene/board_assembly.h"

namespace Kelvane::Dunmoor {
namespace {

// Pools small enough for a board to use one up.
BoardAssemblyOptions SmallPools() {
    BoardAssemblyOptions options;
    options.poolSizes = {.cells = 6, .goldItems = 2, .mineObjects = 2, .rails = 2, .scenery = 3};
    return options;
}

class BoardPiecesTest : public ::testing::Test {
protected:
    BoardPiecesTest() { engine.CreateObject("LevelController").AddComponent<LevelController>(); }

    ObjectPool& Pool(std::string_view name) {
        ObjectPool* pool = PoolRegistry::Of(engine).GetPool(name);
        if (!pool) throw std::logic_error("no pool " + std::string(name));
        return *pool;
    }
    const ObjectPool* PoolOf(const SceneObject& object) const {
        const PooledObject* mark = object.GetComponent<PooledObject>();
        return mark ? mark->Pool() : nullptr;
    }
    PlayingField& Load(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
        board.Pieces().ReturnAll();
        field.reset();
        level = std::make_unique<Level>(Testing::MakeLevel(rowsTopFirst, start, finish));
        field = std::make_unique<PlayingField>(*level, board.Pieces());
        return *field;
    }

    Engine engine;
    BoardAssembly board{engine, SmallPools()};
    std::unique_ptr<Level> level;
    std::unique_ptr<PlayingField> field;
};

TEST_F(BoardPiecesTest, EachTemplateHasOnePoolUnderItsName) {
    const struct {
        std::string_view name;
        size_t madeAhead;
    } cases[] = {{"Cell", 6}, {"GoldItem", 2}, {"MineObject", 2}, {"RailsBehaviour", 2}, {"Scenery", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ObjectPool& pool = Pool(c.name);
        ASSERT_EQ(pool.Entries().size(), 1u);
        EXPECT_EQ(pool.Entries()[0].objectTemplate.name, c.name);
        const ObjectTemplate* registered = engine.FindTemplate(c.name);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->name, c.name);
        EXPECT_EQ(pool.Count(), c.madeAhead);
        EXPECT_EQ(pool.ActiveCount(), 0u);
        for (const SceneObject* object : pool.Objects()) EXPECT_EQ(object->Name(), c.name);
    }
}

TEST_F(BoardPiecesTest, ACellBringsItsOwnRailsAndTracksTakeTheirsFromThePool) {
    CellBehaviour& cell = board.Pieces().GetCell();
    EXPECT_EQ(PoolOf(cell.GetSceneObject()), &Pool("Cell"));
    ASSERT_NE(cell.meshRenderer, nullptr);
    EXPECT_EQ(cell.meshRenderer->GetSceneObject().Parent(), &cell.GetSceneObject());
    EXPECT_EQ(cell.pathMaterial, board.Materials().path);
    EXPECT_EQ(cell.invisibleMaterial, board.Materials().invisible);
    ASSERT_NE(cell.railsBehaviourRef, nullptr);
    SceneObject& cellRails = cell.railsBehaviourRef->GetSceneObject();
    EXPECT_EQ(cellRails.Parent(), &cell.GetSceneObject());
    EXPECT_EQ(PoolOf(cellRails), nullptr);

    RailsBehaviour& track = board.Pieces().GetTrackRails();
    SceneObject& trackObject = track.GetSceneObject();
    EXPECT_EQ(PoolOf(trackObject), &Pool("RailsBehaviour"));
    EXPECT_EQ(trackObject.Parent(), nullptr);
    EXPECT_NE(&track, cell.railsBehaviourRef);

    // Both rail pieces are built the same way: the piece clips and four hidden shapes.
    for (RailsBehaviour* rails : {cell.railsBehaviourRef, &track}) {
        ASSERT_NE(rails->GetSceneObject().GetComponent<Animator>(), nullptr);
        EXPECT_NE(
            rails->GetSceneObject().GetComponent<Animator>()->Controller()->ClipFor(Animator::StringToHash("Appear")),
            nullptr);
        for (SceneObject* shape : {rails->cross3Ref, rails->cross4Ref, rails->straightRef, rails->turnRef}) {
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->Parent(), &rails->GetSceneObject());
            EXPECT_FALSE(shape->ActiveSelf());
            EXPECT_EQ(shape->GetComponent<Renderer>()->sharedMaterial, board.Materials().path);
        }
    }
    track.Init(Rails::Turn, {0, 90, 0});
    EXPECT_TRUE(track.turnRef->ActiveSelf());
    EXPECT_FALSE(cell.railsBehaviourRef->turnRef->ActiveSelf());
}

TEST_F(BoardPiecesTest, ReturnAllTakesEveryPieceBackForTheNextBoard) {
    Load({"S G E", "X R X"}, {1, 0}, {1, 1});
    board.Pieces().GetTrackRails();
    SceneObject* scenery = Pool("Scenery").Objects()[0];
    ASSERT_TRUE(scenery->ActiveSelf());
    ASSERT_NE(scenery->Parent(), nullptr);  // on the Static cell
    const std::vector<SceneObject*> cellsBefore = Pool("Cell").Objects();

    board.Pieces().ReturnAll();
    for (std::string_view name : {"Cell", "GoldItem", "MineObject", "RailsBehaviour", "Scenery"}) {
        EXPECT_EQ(Pool(name).ActiveCount(), 0u) << name;
        for (const SceneObject* object : Pool(name).Objects()) EXPECT_EQ(object->Parent(), nullptr) << name;
    }
    EXPECT_EQ(LevelController::OnFinalAnimation.Count(), 0u);

    // The next board reuses the pieces in creation order; no pool grew.
    Load({"S R E", "G R ."}, {1, 0}, {1, 1});
    EXPECT_EQ(Pool("Cell").Objects(), cellsBefore);
    EXPECT_EQ((*field)(0, 0)->goldItemRef, Pool("GoldItem").Objects()[0]->GetComponent<GoldItemBehaviour>());
    EXPECT_EQ(scenery->Parent(), &(*field)(0, 1)->GetSceneObject());
    EXPECT_EQ(Pool("MineObject").ActiveCount(), 0u);
}

TEST_F(BoardPiecesTest, APoolUsedUpGrows) {
    Load({"R R R", "R E R", "R R R"}, {0, 0}, {0, 2});  // nine cells from a pool of six
    EXPECT_EQ(Pool("Cell").Count(), 9u);
    EXPECT_EQ(Pool("Cell").ActiveCount(), 9u);
}

TEST_F(BoardPiecesTest, AReplacedSceneryPoolIsTheOneUsed) {
    // An environment skin makes its scenery pool again, under the same name.
    const ObjectTemplate rock{"Rock", [](SceneObject&) {}};
    PoolRegistry::Of(engine).AddPool(std::string(kSceneryPool), rock, 1, true);
    Load({"S E", "R R"}, {0, 0}, {0, 1});
    const SceneObject& cell = (*field)(0, 1)->GetSceneObject();
    ASSERT_NE(cell.FindChild("Rock"), nullptr);
    EXPECT_TRUE(cell.FindChild("Rock")->ActiveSelf());

    // Without a scenery pool the ground stays bare. (The destroyed pool's pieces go at the end
    // of the frame.)
    PoolRegistry::Of(engine).DestroyPool(kSceneryPool);
    engine.Step(0.02f);
    Load({"S E", "R R"}, {0, 0}, {0, 1});
    const SceneObject& bare = (*field)(0, 1)->GetSceneObject();
    EXPECT_EQ(bare.FindChild("Rock"), nullptr);
    EXPECT_EQ(bare.FindChild("Scenery"), nullptr);
    EXPECT_EQ(bare.ChildCount(), 2u);  // its tile and its rails
}

TEST_F(BoardPiecesTest, APieceReturnedMidTweenIsNotMovedByItAfterItsNextGet) {
    GoldItemBehaviour& bar = board.Pieces().GetGoldItem();
    bar.GetTransform().SetPosition({0, 0, 0});
    bool completed = false;
    TweenService::Of(engine).Move(bar.GetTransform(), {4, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    ASSERT_GT(bar.GetTransform().Position().x, 0.5f);

    board.Pieces().ReturnAll();
    GoldItemBehaviour& again = board.Pieces().GetGoldItem();
    ASSERT_EQ(&again, &bar);
    again.GetTransform().SetPosition({2, 0, 3});
    for (int i = 0; i < 15; ++i) engine.Step(0.1f);
    EXPECT_EQ(again.GetTransform().Position(), (Vec3(2, 0, 3)));
    EXPECT_FALSE(completed);
}

TEST_F(BoardPiecesTest, APieceFromAMissingPoolIsAnError) {
    PoolRegistry::Of(engine).DestroyPool(kGoldItemPool);
    EXPECT_NO_THROW(board.Pieces().GetCell());
    EXPECT_THROW(board.Pieces().GetGoldItem(), std::runtime_error);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
