// Two games in one process, stepped side by side: each scene keeps its own board, game flow and
// level index, so that playing one, finishing its level or ending it leaves the other as it was.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/cell_behaviour.h"
#include "board/game_controller.h"
#include "board/level_controller.h"
#include "board/pools_handler.h"
#include "game_support.h"
#include "platform/framework/json.h"
#include "scene/headless_game.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::SolvedLevel;
using Testing::TextLevel;
using Testing::ToCoord;

// The hole in the middle, a tile on each side of it; not solved whatever one move does.
Level HoleInTheMiddle() { return TextLevel({". R .", ". E .", ". R ."}, {1, 0}, {1, 2}); }

constexpr Vec2 kCentre{270.0f, 480.0f};

std::string Phase(HeadlessGame& game) { return game.State()["phase"].get<std::string>(); }
int32_t LevelIndex(HeadlessGame& game) { return game.State()["levelIndex"].get<int32_t>(); }
GridCoord Hole(HeadlessGame& game) { return ToCoord(game.State()["board"]["hole"]); }
Json Items(HeadlessGame& game) { return game.State()["board"]["items"]; }
bool Shows(HeadlessGame& game, const std::string& page) {
    const Json state = game.State();
    for (const Json& shown : state["pages"])
        if (shown == page) return true;
    return false;
}

// Counts the raises of one engine's OnLevelChanged while it lives.
class LevelChanges {
public:
    explicit LevelChanges(Engine& engine) : engine_(engine) {
        GameController::OnLevelChanged(engine_) += Delegate<void()>::Bind<&LevelChanges::Count>(this);
    }
    ~LevelChanges() { GameController::OnLevelChanged(engine_) -= Delegate<void()>::Bind<&LevelChanges::Count>(this); }
    LevelChanges(const LevelChanges&) = delete;
    LevelChanges& operator=(const LevelChanges&) = delete;

    int raised = 0;

private:
    void Count() { ++raised; }
    Engine& engine_;
};

TEST(SeparateScenesTest, OneSceneFinishingItsLevelLeavesTheOtherSceneItsOwnBoardAndIndex) {
    // Each scene starts on a board of its own: the first solved as loaded, the second not.
    auto first = std::make_unique<HeadlessGame>(GameSceneOptions{}, LevelsDatabase({SolvedLevel(), HoleInTheMiddle()}));
    HeadlessGame second(GameSceneOptions{}, LevelsDatabase({HoleInTheMiddle()}));
    first->Step();
    second.Step();
    ASSERT_EQ(Phase(*first), "menu");
    ASSERT_EQ(Phase(second), "menu");
    ASSERT_EQ(Hole(*first), (GridCoord{0, 1}));
    ASSERT_EQ(Hole(second), (GridCoord{1, 1}));
    const Json secondItems = Items(second);
    ASSERT_NE(Items(*first), secondItems);
    // Each scene's board state is its own engine's.
    Engine& one = first->GetEngine();
    Engine& other = second.GetEngine();
    ASSERT_NE(GameController::Find(one), nullptr);
    ASSERT_NE(LevelController::Find(one), nullptr);
    EXPECT_NE(GameController::Find(one), GameController::Find(other));
    EXPECT_NE(LevelController::Find(one), LevelController::Find(other));
    EXPECT_NE(LevelController::EnvironmentSkin(one), LevelController::EnvironmentSkin(other));
    EXPECT_NE(PoolsHandler::Of(one).cellsPool, PoolsHandler::Of(other).cellsPool);
    EXPECT_NE(CellBehaviour::EmptyCell(one), CellBehaviour::EmptyCell(other));
    LevelController& otherBoard = LevelController::Of(other);
    std::optional<LevelChanges> firstChanges(std::in_place, one);
    LevelChanges secondChanges(other);

    // The first scene's tap completes its board; the second is stepped along, untouched.
    first->Tap(kCentre);
    second.Step(2);
    ASSERT_EQ(Phase(*first), "completing");
    EXPECT_EQ(Phase(second), "menu");
    bool firstShowedItsCompletion = false;
    for (int frame = 0; frame < 1200 && LevelIndex(*first) == 0; ++frame) {
        first->Step();
        second.Step();
        firstShowedItsCompletion = firstShowedItsCompletion || Shows(*first, "UIComplete");
        ASSERT_FALSE(Shows(second, "UIComplete")) << "frame " << frame;
    }
    ASSERT_EQ(LevelIndex(*first), 1);
    EXPECT_TRUE(firstShowedItsCompletion);
    EXPECT_EQ(firstChanges->raised, 1);
    EXPECT_EQ(secondChanges.raised, 0);
    EXPECT_EQ(Phase(*first), "menu");
    EXPECT_EQ(Items(*first), secondItems);  // the first scene's second level is the other's first

    EXPECT_EQ(LevelIndex(second), 0);
    EXPECT_EQ(Phase(second), "menu");
    EXPECT_EQ(Hole(second), (GridCoord{1, 1}));
    EXPECT_EQ(Items(second), secondItems);

    // A swipe in the second scene moves its tile and no other: the tile left of the hole moves
    // right, and the first scene's board, built the same, keeps its hole.
    second.Drag(kCentre, kCentre + Vec2(120.0f, 0.0f));
    EXPECT_EQ(Hole(second), (GridCoord{0, 1}));
    EXPECT_EQ(Hole(*first), (GridCoord{1, 1}));
    EXPECT_EQ(Phase(*first), "menu");

    // Ending the first scene leaves the second one playing.
    firstChanges.reset();
    first.reset();
    EXPECT_EQ(LevelController::Find(other), &otherBoard);
    EXPECT_EQ(LevelIndex(second), 0);
    second.Step(60);
    ASSERT_EQ(Phase(second), "play");
    ASSERT_TRUE(second.Swipe(HeadlessGame::SwipeDirection::Up));
    EXPECT_EQ(Hole(second), (GridCoord{0, 0}));
    EXPECT_EQ(LevelIndex(second), 0);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
