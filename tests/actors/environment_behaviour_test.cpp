// Scenery pieces and the mine entrances built on them.
#include <gtest/gtest.h>

#include <set>

#include "actor_fixtures.h"
#include "actors/board_events.h"
#include "actors/environment_behaviour.h"
#include "actors/mine_behaviour.h"
#include "actors/path_highlight.h"
#include "actors/tunnel_ends.h"
#include "board/cell_behaviour.h"
#include "platform/engine/renderer.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;
using Testing::TriggerRecorder;

constexpr float kFrame = 0.05f;

// Gives each piece a recording animator, so a test can tell which trigger the piece fired and in
// which frame, and makes cells for the mines to uncover.
class EnvironmentTest : public ActorsTest {
protected:
    EnvironmentTest() {
        // Each test's engine starts without the last one's mines.
        EXPECT_EQ(TunnelEnds::Of(engine).mineOneRef, nullptr);
        EXPECT_EQ(TunnelEnds::Of(engine).mineTwoRef, nullptr);
    }

    // The animator and its recorder go on before the piece, so they are already there when the
    // piece is added and fires its first trigger.
    template <class Piece>
    Piece& Make(const char* name) {
        SceneObject& object = engine.CreateObject(name);
        recorders.push_back(&Testing::AddRecordingAnimator(object));
        return object.AddComponent<Piece>();
    }
    // Only for pieces made by Make: the recorder is dereferenced without a null check.
    static TriggerRecorder& RecorderOf(const Component& piece) {
        return *piece.GetSceneObject().GetComponent<TriggerRecorder>();
    }

    // A cell whose tile renderer is off, as under a mine.
    CellBehaviour& MakeCell() {
        SceneObject& object = engine.CreateObject("Cell");
        CellBehaviour& cell = object.AddComponent<CellBehaviour>();
        SceneObject& tile = engine.CreateObject("Tile", &object);
        cell.meshRenderer = &AddRenderer(tile, "tile", engine.Rendering().CreateMaterial("path"));
        cell.invisibleMaterial = engine.Rendering().CreateMaterial("invisible", {}, true);
        tile.SetActive(false);
        return cell;
    }
    static bool TileShown(const CellBehaviour& cell) { return cell.meshRenderer->GetSceneObject().ActiveSelf(); }

    // In the order of the Make calls. The scene objects own the recorders, so an entry must not be
    // read once its object is destroyed.
    std::vector<TriggerRecorder*> recorders;
};

TEST_F(EnvironmentTest, SceneryAppearsWithinSevenTenthsOfASecondAtRandom) {
    for (int i = 0; i < 8; ++i) Make<EnvironmentBehaviour>("Scenery");
    Step(16, kFrame);  // 0.8 s
    std::set<uint64_t> frames;
    for (const TriggerRecorder* recorder : recorders) {
        ASSERT_EQ(recorder->Count("Appear"), 1u);
        frames.insert(recorder->FirstFrame("Appear"));
        // A wait of at most 0.7 s from the creation between frames resumes by frame 14.
        EXPECT_LE(recorder->FirstFrame("Appear"), 15u);
    }
    // Waits of up to 0.7 s spread over about 14 frames of 0.05 s, so eight pieces appearing in one
    // frame would point to a shared delay.
    EXPECT_GT(frames.size(), 1u);
}

TEST_F(EnvironmentTest, SceneryHidesWhileEnabledOnly) {
    EnvironmentBehaviour& shown = Make<EnvironmentBehaviour>("Shown");
    EnvironmentBehaviour& pooled = Make<EnvironmentBehaviour>("Pooled");
    EnvironmentBehaviour& destroyed = Make<EnvironmentBehaviour>("Destroyed");
    // Taken while all three pieces are enabled; the pooled and the destroyed one must each take
    // their listener away, hence the difference of 2.
    const size_t listenersBefore = BoardEvents::Of(engine).OnDisableEnvironment.Count();
    pooled.GetSceneObject().SetActive(false);
    engine.Destroy(destroyed.GetSceneObject());
    // 1 s, beyond the longest wait of 0.7 s, so the "Appear" of the shown piece is over before the
    // hiding starts.
    Step(20, kFrame);
    EXPECT_EQ(BoardEvents::Of(engine).OnDisableEnvironment.Count(), listenersBefore - 2);

    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, kFrame);
    EXPECT_EQ(RecorderOf(shown).Count("Hide"), 1u);
    EXPECT_EQ(RecorderOf(pooled).Count("Hide"), 0u);
}

TEST_F(EnvironmentTest, TheFirstTwoMinesMadeAreTheTunnelEnds) {
    MineBehaviour& first = Make<MineBehaviour>("Mine");
    MineBehaviour& second = Make<MineBehaviour>("Mine");
    Make<MineBehaviour>("Mine");
    EXPECT_EQ(TunnelEnds::Of(engine).mineOneRef, &first);
    EXPECT_EQ(TunnelEnds::Of(engine).mineTwoRef, &second);

    // Halves round to the even cell: 2.5 gives 2 and 3.5 gives 4. The grid coordinates come from x
    // and z.
    first.GetTransform().SetPosition({2.5f, 0.0f, 3.5f});
    second.GetTransform().SetPosition({-2.5f, 0.0f, 0.4f});
    EXPECT_EQ(MineBehaviour::FirstMineIndex(engine), (GridCoord{2, 4}));
    EXPECT_EQ(MineBehaviour::SecondMineIndex(engine), (GridCoord{-2, 0}));

    engine.Destroy(first.GetSceneObject());
    Step(1, kFrame);
    // The freed end stays empty: the second mine doesn't move up, and the third, though still out,
    // doesn't fill it.
    EXPECT_EQ(TunnelEnds::Of(engine).mineOneRef, nullptr);
    EXPECT_EQ(TunnelEnds::Of(engine).mineTwoRef, &second);
    EXPECT_THROW(MineBehaviour::FirstMineIndex(engine), std::logic_error);
}

TEST_F(EnvironmentTest, AMineBackInItsPoolIsNoTunnelEndAndTheNextMinesOutTakeTheEnds) {
    const TunnelEnds& ends = TunnelEnds::Of(engine);
    MineBehaviour& first = Make<MineBehaviour>("Mine");
    MineBehaviour& second = Make<MineBehaviour>("Mine");
    MineBehaviour& third = Make<MineBehaviour>("Mine");  // out while both ends are taken
    const auto setOut = [](MineBehaviour& mine, bool out) { mine.GetSceneObject().SetActive(out); };

    // A level load sends every mine back to its pool.
    for (MineBehaviour* mine : {&first, &second, &third}) setOut(*mine, false);
    EXPECT_EQ(ends.mineOneRef, nullptr);
    EXPECT_EQ(ends.mineTwoRef, nullptr);
    EXPECT_THROW(MineBehaviour::SecondMineIndex(engine), std::logic_error);

    // The next board's mines are its ends, in the order they come out.
    setOut(third, true);
    setOut(first, true);
    // The ends follow the order of enabling, not of creation: the mine that was the first end
    // before is now the second.
    EXPECT_EQ(ends.mineOneRef, &third);
    EXPECT_EQ(ends.mineTwoRef, &first);

    // One going back frees only its own end, which the next mine out takes.
    setOut(third, false);
    EXPECT_EQ(ends.mineOneRef, nullptr);
    EXPECT_EQ(ends.mineTwoRef, &first);
    setOut(second, true);
    EXPECT_EQ(ends.mineOneRef, &second);
    EXPECT_EQ(ends.mineTwoRef, &first);
}

TEST_F(EnvironmentTest, MinesRoundToTheNearestCellAndMarkersTruncate) {
    MineBehaviour& mine = Make<MineBehaviour>("Mine");
    SceneObject& markerObject = engine.CreateObject("Marker");
    const PathHighlight& marker = markerObject.AddComponent<PathHighlight>();
    // The second row tells the two rules apart on x: 2.7 rounds to 3 but truncates to 2, while
    // −0.5 gives 0 both ways. In the third, −2.5 gives −2 both ways, since the tie goes to the
    // even cell.
    const struct {
        Vec3 position;
        GridCoord mine, marker;
    } cases[] = {
        {{2.5f, 0.0f, 3.5f}, {2, 4}, {2, 3}},
        {{2.7f, 0.0f, -0.5f}, {3, 0}, {2, 0}},
        {{-2.5f, 0.0f, 1.5f}, {-2, 2}, {-2, 1}},
    };
    for (const auto& c : cases) {
        mine.GetTransform().SetPosition(c.position);
        markerObject.GetTransform().SetPosition(c.position);
        EXPECT_EQ(mine.IndexPosition(), c.mine) << c.position.x << ", " << c.position.z;
        EXPECT_EQ(marker.IndexPosition(), c.marker) << c.position.x << ", " << c.position.z;
    }
}

TEST_F(EnvironmentTest, UpdateRotationTurnsTheMineWithinItsParent) {
    SceneObject& parent = engine.CreateObject("Parent");
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    MineBehaviour& mine = Make<MineBehaviour>("Mine");
    mine.GetSceneObject().SetParent(&parent);
    mine.UpdateRotation({0.0f, 180.0f, 0.0f});
    // The angle is set in the parent's space, so the world angle is 90 + 180 = 270; set in world
    // space, the local one would read 90.
    EXPECT_NEAR(mine.GetTransform().LocalEulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(mine.GetTransform().EulerAngles().y, 270.0f, 1e-3f);
}

TEST_F(EnvironmentTest, AMineHidesAndUncoversItsCellOnlyWhileOnTheBoard) {
    MineBehaviour& mine = Make<MineBehaviour>("Mine");
    CellBehaviour& cell = MakeCell();
    mine.Init(&cell);
    // Counted after Init with the mine on the board, so that sending it back must lower the number
    // by exactly one.
    const size_t listeners = BoardEvents::Of(engine).OnDisableEnvironment.Count();
    Step(15, kFrame);  // past its delayed "Appear"

    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, kFrame);
    EXPECT_EQ(RecorderOf(mine).Count("Hide"), 1u);
    EXPECT_TRUE(TileShown(cell));
    // The tile comes back with the invisible material in place of the path one it was made with.
    EXPECT_EQ(cell.meshRenderer->sharedMaterial, cell.invisibleMaterial);

    // Back in the mine pool; its old cell is on the next board, tile off again.
    mine.GetSceneObject().SetActive(false);
    // Switched off by hand so that it would show if the second event still reached the mine's
    // former cell.
    cell.meshRenderer->GetSceneObject().SetActive(false);
    EXPECT_EQ(BoardEvents::Of(engine).OnDisableEnvironment.Count(), listeners - 1);
    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, kFrame);
    EXPECT_EQ(RecorderOf(mine).Count("Hide"), 1u);
    EXPECT_FALSE(TileShown(cell));
    // Going back to the pool also drops the cell, so a reused mine doesn't start out pointing at a
    // cell of the last board.
    EXPECT_EQ(mine.cellRef, nullptr);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
