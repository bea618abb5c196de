// The board's templates and pools as the scene assembles them, and the pool handler that boards
// take their pieces from.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/gold_item_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/rails_behaviour.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "board/pools_handler.h"
#include "platform/engine/animator.h"
#include "platform/engine/contacts.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/framework/pool/pool_registry.h"
#include "platform/framework/pool/pooled_object.h"
#include "platform/framework/tween/tween.h"
#include "scene/board_assembly.h"
#include "tests/support/level_text.h"
#include "tests/support/log_capture.h"

namespace Kelvane::Dunmoor {
namespace {

// Pools small enough for a board to use one up.
BoardAssemblyOptions SmallPools() {
    BoardAssemblyOptions options;
    // The test sizes lean on these counts: a board of two rows of three takes all six cells
    // without growing the pool, and a nine-cell board has to grow it by three.
    options.poolSizes = {.cells = 6, .goldItems = 2, .mineObjects = 2, .rails = 2};
    return options;
}

// Members are built in declaration order and destroyed in reverse, so the board has its engine
// from start to end, and the field goes before the level and the pieces it was built from.
class BoardPiecesTest : public ::testing::Test {
protected:
    // This body runs after the members are initialized, so the board's pools are already in the
    // engine when the controller looks them up. Adding the controller earlier would leave the pool
    // handler with nothing to find.
    BoardPiecesTest() { engine.CreateObject("LevelController").AddComponent<LevelController>(); }

    // Throws for an unknown name, so a renamed pool ends the test with that name in the message
    // instead of a null dereference.
    ObjectPool& Pool(std::string_view name) {
        ObjectPool* pool = PoolRegistry::Of(engine).GetPool(name);
        if (!pool) throw std::logic_error("no pool " + std::string(name));
        return *pool;
    }
    // Null means the object carries no pool mark. The tests use that to tell a part built into
    // another piece from one taken from a pool.
    const ObjectPool* PoolOf(const SceneObject& object) const {
        const PooledObject* mark = object.GetComponent<PooledObject>();
        return mark ? mark->Pool() : nullptr;
    }
    // Can be called repeatedly in one test. The pieces go back first, then the old field is
    // destroyed while its level still exists, and only then is the level replaced. The last string
    // is the bottom row, so cell (0, 0) is the first character of that string.
    PlayingField& Load(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
        board.ReturnAll();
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

TEST_F(BoardPiecesTest, EachTemplateHasOnePoolUnderItsNameAndThePoolHandlerServesIt) {
    const struct {
        std::string_view name;
        size_t madeAhead;
        // A pointer to member, so that one loop can read a different field of the handler for each
        // row of the table.
        ObjectPool* PoolsHandler::*handlerField;
    } cases[] = {{"Cell", 6, &PoolsHandler::cellsPool},
                 {"GoldItem", 2, &PoolsHandler::goldItemsPool},
                 {"MineObject", 2, &PoolsHandler::minesPool},
                 {"RailsBehaviour", 2, &PoolsHandler::railsPool}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        ObjectPool& pool = Pool(c.name);
        EXPECT_EQ(PoolsHandler::Of(engine).*c.handlerField, &pool);
        // Fatal on failure, because the next check indexes the first entry.
        ASSERT_EQ(pool.Entries().size(), 1u);
        EXPECT_EQ(pool.Entries()[0].objectTemplate.name, c.name);
        const ObjectTemplate* registered = engine.FindTemplate(c.name);
        ASSERT_NE(registered, nullptr);
        EXPECT_EQ(registered->name, c.name);
        // Count covers idle objects as well as those handed out: for cells it is 6 here while the
        // active count is 0.
        EXPECT_EQ(pool.Count(), c.madeAhead);
        EXPECT_EQ(pool.ActiveCount(), 0u);
        for (const SceneObject* object : pool.Objects()) EXPECT_EQ(object->Name(), c.name);
    }
    // Static cells take their scenery from the live skin's pool, not from one of the board's.
    EXPECT_FALSE(PoolRegistry::Of(engine).HasPool("Scenery"));
}

TEST_F(BoardPiecesTest, ACellBringsItsOwnRailsAndTracksTakeTheirsFromThePool) {
    CellBehaviour& cell = board.Pieces().GetCell();
    EXPECT_EQ(PoolOf(cell.GetSceneObject()), &Pool("Cell"));
    ASSERT_NE(cell.meshRenderer, nullptr);
    EXPECT_EQ(cell.meshRenderer->GetSceneObject().Parent(), &cell.GetSceneObject());
    EXPECT_EQ(cell.pathMaterial, board.Materials().path);
    EXPECT_EQ(cell.groundMaterial, board.Materials().ground);
    EXPECT_EQ(cell.invisibleMaterial, board.Materials().invisible);
    ASSERT_NE(cell.railsBehaviourRef, nullptr);
    SceneObject& cellRails = cell.railsBehaviourRef->GetSceneObject();
    EXPECT_EQ(cellRails.Parent(), &cell.GetSceneObject());
    // The cell's rails have no pool of their own to go back to. They stay a child of the cell and
    // are returned and reused along with it.
    EXPECT_EQ(PoolOf(cellRails), nullptr);

    RailsBehaviour& track = board.Pieces().GetTrackRails();
    SceneObject& trackObject = track.GetSceneObject();
    EXPECT_EQ(PoolOf(trackObject), &Pool("RailsBehaviour"));
    EXPECT_EQ(trackObject.Parent(), nullptr);
    EXPECT_NE(&track, cell.railsBehaviourRef);

    // Both rail pieces are built the same way: the piece clips and four hidden shapes, each a
    // steel rail on wooden sleepers that keep their colour while the tiles fade.
    for (RailsBehaviour* rails : {cell.railsBehaviourRef, &track}) {
        ASSERT_NE(rails->GetSceneObject().GetComponent<Animator>(), nullptr);
        EXPECT_NE(
            rails->GetSceneObject().GetComponent<Animator>()->Controller()->ClipFor(Animator::StringToHash("Appear")),
            nullptr);
        for (SceneObject* shape : {rails->cross3Ref, rails->cross4Ref, rails->straightRef, rails->turnRef}) {
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->Parent(), &rails->GetSceneObject());
            EXPECT_FALSE(shape->ActiveSelf());
            EXPECT_EQ(shape->GetComponent<Renderer>()->sharedMaterial, board.Materials().railMetal);
            ASSERT_NE(shape->FindChild("Sleepers"), nullptr);
            EXPECT_EQ(shape->FindChild("Sleepers")->GetComponent<Renderer>()->sharedMaterial,
                      board.Materials().railSleepers);
        }
    }
    // If the rails shared the path material, a fade applied to that material would reach the metal
    // too.
    EXPECT_NE(board.Materials().railMetal, board.Materials().path);
    // Only the track is initialized. The cell's turn shape must stay hidden, which shows that the
    // two pieces do not share shape objects.
    track.Init(Rails::Turn, {0, 90, 0});
    EXPECT_TRUE(track.turnRef->ActiveSelf());
    EXPECT_FALSE(cell.railsBehaviourRef->turnRef->ActiveSelf());
}

// A cell's rail shapes each lie on a bed drawn with the tiles' own material, so the bed fades
// with the tiles; a plain tile (no shape shown) shows none, and the tracks off the board carry none.
TEST_F(BoardPiecesTest, RailTilesShowABedInTheTileMaterialUnderTheirShapeAlone) {
    CellBehaviour& cell = board.Pieces().GetCell();
    RailsBehaviour& rails = *cell.railsBehaviourRef;
    const MeshId bedMesh = engine.Rendering().Mesh("rail_bed");
    // Checks the mesh and material of all four beds on every call and counts those that are
    // visible. A missing bed throws because a fatal gtest assertion cannot be used in a lambda
    // that returns a value.
    const auto shownBeds = [&] {
        int shown = 0;
        for (SceneObject* shape : {rails.cross3Ref, rails.cross4Ref, rails.straightRef, rails.turnRef}) {
            const SceneObject* bed = shape->FindChild("Bed");
            if (!bed) throw std::logic_error("a rail shape without a bed");
            const Renderer* renderer = bed->GetComponent<Renderer>();
            EXPECT_EQ(renderer->mesh, bedMesh);
            EXPECT_EQ(renderer->sharedMaterial, board.Materials().path);
            // Visibility has to be asked through the hierarchy: a bed is hidden by its inactive
            // parent shape, whatever its own flag says.
            if (bed->ActiveInHierarchy()) ++shown;
        }
        return shown;
    };
    rails.Init(Rails::None, Vec3(0.0f));
    EXPECT_EQ(shownBeds(), 0);
    rails.Init(Rails::Turn, Vec3(0.0f, 90.0f, 0.0f));
    // The count proves that no other shape shows its bed, and the next line that the visible one
    // belongs to the turn.
    EXPECT_EQ(shownBeds(), 1);
    EXPECT_TRUE(rails.turnRef->FindChild("Bed")->ActiveInHierarchy());

    RailsBehaviour& track = board.Pieces().GetTrackRails();
    for (SceneObject* shape : {track.cross3Ref, track.cross4Ref, track.straightRef, track.turnRef})
        EXPECT_EQ(shape->FindChild("Bed"), nullptr);
}

TEST_F(BoardPiecesTest, GoldBarsCarryAContactVolumeTheCartTouches) {
    const Collider* volume = board.Pieces().GetGoldItem().GetSceneObject().GetComponent<Collider>();
    ASSERT_NE(volume, nullptr);
    // A bar on the next cell along is out of reach of the cart passing this one's centre.
    EXPECT_LT(volume->radius, 0.5f);
}

TEST_F(BoardPiecesTest, ReturnAllTakesEveryPieceBackForTheNextBoard) {
    Load({"S G E", "X R X"}, {1, 0}, {1, 1});
    // Taken straight from the pool so that a track piece is out too when everything is returned.
    board.Pieces().GetTrackRails();
    // A copy, not a reference, so the later comparison is against the list as it was before the
    // return.
    const std::vector<SceneObject*> cellsBefore = Pool("Cell").Objects();
    SceneObject& bar = Pool("GoldItem").Objects()[0]->GetComponent<GoldItemBehaviour>()->GetSceneObject();
    SceneObject& cart = engine.CreateObject("Cart");
    // Under the cart, the bar is no longer where the board put it, so returning it has to detach
    // it as well as deactivate it.
    bar.SetParent(&cart);  // picked up

    board.ReturnAll();
    for (std::string_view name : {"Cell", "GoldItem", "MineObject", "RailsBehaviour"})
        EXPECT_EQ(Pool(name).ActiveCount(), 0u) << name;
    EXPECT_EQ(bar.Parent(), nullptr);  // off the cart
    // Pieces that stayed subscribed would still react to the final animation while lying in the
    // pool, and would subscribe a second time on their next use.
    EXPECT_EQ(LevelController::OnFinalAnimation(engine).Count(), 0u);

    // The next board reuses the pieces in creation order; no pool grew.
    Load({"S R E", "G R ."}, {1, 0}, {1, 1});
    // Compares pointers, order and length together, so a replaced, reordered or added cell fails
    // it.
    EXPECT_EQ(Pool("Cell").Objects(), cellsBefore);
    // The only G of the new layout is at the bottom left, and it gets the first bar the pool made,
    // the one that was on the cart.
    EXPECT_EQ((*field)(0, 0)->goldItemRef, bar.GetComponent<GoldItemBehaviour>());
    EXPECT_EQ(Pool("MineObject").ActiveCount(), 0u);
}

TEST_F(BoardPiecesTest, WithoutALiveSkinAStaticCellStaysBare) {
    // The precondition of the test: with a skin present, the child count below could include
    // scenery.
    ASSERT_EQ(LevelController::EnvironmentSkin(engine), nullptr);
    Load({"S E", "R R"}, {0, 0}, {0, 1});
    const SceneObject& cell = (*field)(0, 1)->GetSceneObject();
    EXPECT_EQ(cell.ChildCount(), 2u);  // its tile and its rails
}

TEST_F(BoardPiecesTest, APoolUsedUpGrows) {
    Load({"R R R", "R E R", "R R R"}, {0, 0}, {0, 2});  // nine cells from a pool of six
    // Three rows of three need nine cells. The pool grows by the missing three and no further, so
    // a pool that doubled to twelve would fail here.
    EXPECT_EQ(Pool("Cell").Count(), 9u);
    EXPECT_EQ(Pool("Cell").ActiveCount(), 9u);
}

TEST_F(BoardPiecesTest, APieceReturnedMidTweenIsNotMovedByItAfterItsNextGet) {
    GoldItemBehaviour& bar = board.Pieces().GetGoldItem();
    bar.GetTransform().SetPosition({0, 0, 0});
    bool completed = false;
    // Takes one second in all. The five steps of 0.1 s below stop it halfway, and the position
    // check confirms that it was really moving the bar.
    TweenService::Of(engine).Move(bar.GetTransform(), {4, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    ASSERT_GT(bar.GetTransform().Position().x, 0.5f);

    board.ReturnAll();
    GoldItemBehaviour& again = board.Pieces().GetGoldItem();
    // Without the same object coming back, the rest of the test would prove nothing about the old
    // tween.
    ASSERT_EQ(&again, &bar);
    again.GetTransform().SetPosition({2, 0, 3});
    // Runs for 1.5 s, well past the 0.5 s the tween had left, so a surviving tween would have
    // pulled the bar to x = 4 and called its completion.
    for (int i = 0; i < 15; ++i) engine.Step(0.1f);
    EXPECT_EQ(again.GetTransform().Position(), (Vec3(2, 0, 3)));
    EXPECT_FALSE(completed);
}

TEST(BoardPools, APieceFromAPoolTheSceneLacksIsAnError) {
    Engine engine;
    BoardAssembly board(engine);
    // Must come before the controller is added, since the handler looks the pools up at that
    // moment.
    PoolRegistry::Of(engine).DestroyPool(kGoldItemPool);
    LogCapture log;
    engine.CreateObject("LevelController").AddComponent<LevelController>();  // looks the pools up
    // Comparing the whole list also shows that the three remaining pools were found without an
    // error.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"PoolsHandler: no pool named \"GoldItem\""});
    EXPECT_NO_THROW(board.Pieces().GetCell());
    try {
        board.Pieces().GetGoldItem();
        // Reached only if the call returns. An exception of another type is not caught here and
        // fails the test by itself.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "PoolsHandler was not initialized");
    }
}

TEST(BoardPools, EachEngineHasAPoolHandlerOfItsOwnThatGoesWithIt) {
    // Optionals let the first engine and its board be destroyed in the middle of the test, while
    // the second pair is still alive.
    std::optional<Engine> first(std::in_place);
    std::optional<BoardAssembly> firstBoard(std::in_place, *first);
    ASSERT_EQ(PoolsHandler::Of(*first).cellsPool, PoolRegistry::Of(*first).GetPool(kCellPool));
    {
        Engine second;
        BoardAssembly secondBoard(second);
        ASSERT_EQ(PoolsHandler::Of(second).cellsPool, PoolRegistry::Of(second).GetPool(kCellPool));
        // Another scene's pools are not this assembly's to forget.
        firstBoard.reset();
        // The engine goes after the board that was built on it.
        first.reset();
        EXPECT_EQ(PoolsHandler::Of(second).cellsPool, PoolRegistry::Of(second).GetPool(kCellPool));
    }
    // The next engine finds no pools of the ones before it.
    Engine next;
    // This engine may occupy storage that an earlier one used, so a handler remembered by engine
    // address would show up here as a stale pool pointer.
    EXPECT_EQ(PoolsHandler::Of(next).cellsPool, nullptr);
    EXPECT_EQ(PoolsHandler::Of(next).railsPool, nullptr);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
