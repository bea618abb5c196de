// The game flow from level to level, played through the headless driver: the pooled pieces
// reused at every build, the level index advancing, persisting and wrapping, and a skipped
// level whose video was closed early.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "../framework_core/temp_folder.h"
#include "actors/colors_controller.h"
#include "actors/environment_behaviour.h"
#include "actors/environment_skin_behavior.h"
#include "board/game_controller.h"
#include "board/pools_handler.h"
#include "game_support.h"
#include "platform/engine/material.h"
#include "platform/framework/ads/ads_manager.h"
#include "platform/framework/json.h"
#include "scene/game_scene.h"
#include "scene/game_state.h"
#include "store/store_controller.h"
#include "tests/support/video_ads.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::SolvedLevel;
using Testing::TextLevel;
using Testing::ToCoord;

// Solved as loaded, through the gold bar; the two mines stand beside the route.
Level GoldAndMines() { return TextLevel({"R X .", "G . E", "R X R"}, {0, 0}, {0, 2}); }

template <class T>
size_t ActiveIn(const ObjectPool* pool) {
    size_t count = 0;
    if (!pool) return count;
    for (const SceneObject* object : pool->Objects())
        if (object->ActiveInHierarchy()) count += object->GetComponentsInChildren<T>().size();
    return count;
}

class LevelFlowTest : public GameTest {
protected:
    int32_t LevelIndex() { return State()["levelIndex"].get<int32_t>(); }

    // Taps the board, which is solved, and plays on until the next level is built.
    void CompleteTheLevel() {
        const int32_t index = LevelIndex();
        game->Tap(kCentre);
        ASSERT_EQ(Phase(), "completing");
        for (int i = 0; i < 1200 && LevelIndex() == index; ++i) game->Step();
        ASSERT_EQ(LevelIndex(), index + 1);
        ASSERT_EQ(Phase(), "menu");
    }
};

TEST_F(LevelFlowTest, EveryBuildReusesThePooledPiecesWithOneSubscriptionEach) {
    Start({GoldAndMines()});
    const size_t cells = PoolsHandler::Of(GetEngine()).cellsPool->Count();
    const size_t goldBars = PoolsHandler::Of(GetEngine()).goldItemsPool->Count();
    const size_t mines = PoolsHandler::Of(GetEngine()).minesPool->Count();
    std::set<const SceneObject*> firstBoard;
    for (const SceneObject* cell : PoolsHandler::Of(GetEngine()).cellsPool->Objects())
        if (cell->ActiveSelf()) firstBoard.insert(cell);
    ASSERT_EQ(firstBoard.size(), 9u);

    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        CompleteTheLevel();
        EXPECT_EQ(PoolsHandler::Of(GetEngine()).cellsPool->Count(), cells);
        EXPECT_EQ(PoolsHandler::Of(GetEngine()).goldItemsPool->Count(), goldBars);
        EXPECT_EQ(PoolsHandler::Of(GetEngine()).minesPool->Count(), mines);
        std::set<const SceneObject*> board;
        for (const SceneObject* cell : PoolsHandler::Of(GetEngine()).cellsPool->Objects())
            if (cell->ActiveSelf()) board.insert(cell);
        EXPECT_EQ(board, firstBoard);

        // Every cell listens for the final animation once; every rail cell, rail piece,
        // scenery piece and mine for the pieces' hiding once.
        EXPECT_EQ(LevelController::OnFinalAnimation(GetEngine()).Count(), 9u);
        const size_t railCells = 6;  // the mines stand on rail cells too
        const size_t listeners =
            railCells + ActiveIn<RailsBehaviour>(PoolsHandler::Of(GetEngine()).cellsPool) +
            ActiveIn<RailsBehaviour>(PoolsHandler::Of(GetEngine()).railsPool) +
            ActiveIn<EnvironmentBehaviour>(LevelController::EnvironmentSkin(GetEngine())->environmentPool) +
            ActiveIn<EnvironmentBehaviour>(PoolsHandler::Of(GetEngine()).minesPool);
        EXPECT_EQ(LevelController::OnDisableEnvironment(GetEngine()).Count(), listeners);

        // The bar the cart collected last level (it shrank away riding on the cart) stands on
        // its cell again, full size.
        game->Step(2);
        for (const SceneObject* gold : PoolsHandler::Of(GetEngine()).goldItemsPool->Objects()) {
            if (!gold->ActiveSelf()) continue;
            EXPECT_EQ(gold->Parent(), nullptr);
            EXPECT_EQ(gold->GetTransform().LocalScale(), Vec3(1.0f));
            EXPECT_EQ(gold->GetTransform().Position(), Vec3(0.0f, 0.0f, 1.0f));
        }
    }
}

TEST_F(LevelFlowTest, TheLevelIndexAdvancesPersistsAndWrapsPastTheLastLevel) {
    Kelvane::Testing::TempFolder saves;
    GameSceneOptions options;
    options.saves.folder = saves.Path();
    const Level wide = TextLevel({". R . .", "E R . .", ". R . ."}, {1, 0}, {1, 2});
    Start({SolvedLevel(), wide}, options);
    EXPECT_EQ(LevelIndex(), 0);
    CompleteTheLevel();
    EXPECT_EQ(ToCoord(State()["board"]["size"]), (GridCoord{4, 3}));
    CompleteTheLevel();
    // Past the last level: the first board again, while the index counts on.
    EXPECT_EQ(LevelIndex(), 2);
    EXPECT_EQ(State()["levelNumber"], 3);
    EXPECT_EQ(ToCoord(State()["board"]["size"]), (GridCoord{3, 3}));

    game->Quit();
    Start({SolvedLevel(), wide}, options);
    EXPECT_EQ(LevelIndex(), 2);
    EXPECT_EQ(ToCoord(State()["board"]["size"]), (GridCoord{3, 3}));
    CompleteTheLevel();
    EXPECT_EQ(ToCoord(State()["board"]["size"]), (GridCoord{4, 3}));
}

TEST_F(LevelFlowTest, AnotherSkinDuringPlayDressesTheBoardAsMovedAndLeavesPlayAsItWas) {
    Start({TextLevel({". R .", ". E .", ". R ."}, {1, 0}, {1, 2})});
    const std::string firstSkin = LevelController::EnvironmentSkin(GetEngine())->GetSceneObject().Name();
    DragBy({120.0f, 0.0f});
    ASSERT_TRUE(StepUntilPlay());
    ASSERT_EQ(Hole(), (GridCoord{0, 1}));
    game->Step(120);  // the cart has ridden up to the board
    const Json moved = State();
    ASSERT_FALSE(moved["cart"]["riding"].get<bool>());

    Store::StoreController& store = Store::StoreController::Of(GetEngine());
    Store::ProductData* other = nullptr;
    for (Store::ProductData* product : store.GetProducts(*store.SelectedTabData()))
        if (!product->isDummy && product->ProductTemplate()->name != firstSkin) other = product;
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(store.BuyProduct(*other, /*select*/ true, /*free*/ true));
    game->Step(30);
    const EnvironmentSkinBehavior& skin = *LevelController::EnvironmentSkin(GetEngine());
    EXPECT_EQ(skin.GetSceneObject().Name(), other->ProductTemplate()->name);
    // The board, the cart and play are as the player left them...
    const Json after = State();
    EXPECT_EQ(after["board"], moved["board"]);
    EXPECT_EQ(after["cart"], moved["cart"]);
    EXPECT_EQ(Phase(), "play");
    // ...in the new skin's colours, with its scenery, on tracks laid again to the same cells.
    EXPECT_EQ(ColorsController::Of(GetEngine()).pathCellMaterial->color, skin.PathColor());
    EXPECT_GT(ActiveIn<EnvironmentBehaviour>(skin.environmentPool), 0u);
    ASSERT_FALSE(Board().playerStartPath.empty());
    EXPECT_EQ(Board().playerStartPath.back(), Vec3(1, 0, -1));
    EXPECT_EQ(Board().playerFinalPath.front(), Vec3(1, 0, 3));
    size_t trackPieces = 0;
    for (const SceneObject* piece : PoolsHandler::Of(GetEngine()).railsPool->Objects())
        trackPieces += piece->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(trackPieces, Board().playerStartPath.size() + Board().playerFinalPath.size());
    // The moved board still plays on: the hole's right neighbour slides back.
    DragBy({-120.0f, 0.0f});
    ASSERT_TRUE(StepUntilPlay());
    EXPECT_EQ(Hole(), (GridCoord{1, 1}));

    // Selecting the live skin again keeps its object.
    const EnvironmentSkinBehavior* live = LevelController::EnvironmentSkin(GetEngine());
    ASSERT_TRUE(store.SelectProduct(*other));
    game->Step();
    EXPECT_EQ(LevelController::EnvironmentSkin(GetEngine()), live);
}

// The scene on an engine whose ads manager plays videos (the driver's has none to play).
class SkipLevelTest : public ::testing::TestWithParam<bool> {
protected:
    SkipLevelTest() {
        engine.AddService<AdsManager>(engine).SetProviderHandler(
            std::make_unique<Kelvane::Testing::TestVideos>(GetParam()));
        scene = std::make_unique<GameScene>(
            engine, LevelsDatabase({TextLevel({". R .", ". E .", ". R ."}, {1, 0}, {1, 2}), SolvedLevel()}));
        Step();
    }

    void Step(int frames = 1, TouchPhase phase = TouchPhase::Stationary, Vec2 at = {}) {
        Testing::StepEngine(engine, frames, phase, at);
    }
    void Drag(Vec2 from, Vec2 to) {
        Step(1, TouchPhase::Began, from);
        Step(1, TouchPhase::Moved, to);
        Step(1, TouchPhase::Ended, to);
    }

    Engine engine;
    std::unique_ptr<GameScene> scene;
};

TEST_P(SkipLevelTest, ASkipChangesTheLevelOnlyWhenTheVideoWasWatchedToItsReward) {
    const bool rewarded = GetParam();
    Drag({270.0f, 480.0f}, {390.0f, 480.0f});  // the first touch, and a move
    Step(60);
    const Json before = GameState(engine);
    ASSERT_EQ(before["phase"], "play");
    ASSERT_EQ(ToCoord(before["board"]["hole"]), (GridCoord{0, 1}));

    GameController::SkipLevel(engine);
    Step(2);
    const Json after = GameState(engine);
    if (rewarded) {
        EXPECT_EQ(after["levelIndex"], 1);
        EXPECT_EQ(after["phase"], "menu");
        EXPECT_EQ(after["board"]["size"], before["board"]["size"]);
        EXPECT_NE(after["board"], before["board"]);
    } else {
        // Closed early: the index, the board with its move and play are as they were.
        EXPECT_EQ(after["levelIndex"], 0);
        EXPECT_EQ(after["phase"], "play");
        EXPECT_EQ(after["board"], before["board"]);
        EXPECT_EQ(after["pages"], before["pages"]);
    }
}

TEST_P(SkipLevelTest, ASkipWhoseVideoEndsWhileTheSolvedBoardCompletesChangesNothing) {
    GameController::SetCurrentLevelDev(engine, 1);  // solved as loaded
    GameController::LoadLevelDev(engine);
    Step(1, TouchPhase::Began, {270.0f, 480.0f});
    Step(1, TouchPhase::Ended, {270.0f, 480.0f});
    ASSERT_EQ(GameState(engine)["phase"], "completing");
    // The video plays over the sequence's first 0.6 s, while the skip button is still up.
    GameController::SkipLevel(engine);
    Step(2);
    EXPECT_EQ(GameState(engine)["phase"], "completing");
    EXPECT_EQ(GameState(engine)["levelIndex"], 1);
    for (int i = 0; i < 1200 && GameState(engine)["levelIndex"] == 1; ++i) Step();
    EXPECT_EQ(GameState(engine)["levelIndex"], 2);  // the sequence's own step, and no other
    Step(600);
    EXPECT_EQ(GameState(engine)["levelIndex"], 2);
}

INSTANTIATE_TEST_SUITE_P(VideoEnds, SkipLevelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Rewarded" : "ClosedEarly"; });

}  // namespace
}  // namespace Kelvane::Dunmoor
