// Two games in one process, stepped side by side on screens of different shapes: each scene has
// its own camera measure, cart, board colours and tunnel ends, and the board-wide events of one
// scene's completion reach none of the other scene's pieces.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "actors/camera_controller.h"
#include "actors/colors_controller.h"
#include "actors/mine_behaviour.h"
#include "actors/player_controller.h"
#include "actors/tunnel_ends.h"
#include "board/cell_behaviour.h"
#include "board/level_controller.h"
#include "board/playing_field.h"
#include "platform/engine/animator.h"
#include "platform/engine/material.h"
#include "scene/game_scene.h"
#include "scene/headless_game.h"
#include "tests/support/level_text.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::TextLevel;

// Solved as loaded up the right column; the mines stand beside the route at (1, 0) and (1, 2).
Level MinesBesideTheRightColumn() { return TextLevel({". X R", "E . G", "R X R"}, {2, 0}, {2, 2}); }
// Not solved as loaded; the mines at (0, 2) and (3, 1).
Level FourByFourWithMines() { return TextLevel({"R . . R", "X R E .", "R . R X", "R . . ."}, {0, 0}, {3, 3}); }

GameSceneOptions OnScreen(Vec2 size) {
    GameSceneOptions options;
    options.screenSize = size;
    return options;
}

// The cells of the engine's tunnel ends, as (x, z) pairs.
std::set<std::pair<int32_t, int32_t>> TunnelCells(Engine& engine) {
    const TunnelEnds& tunnel = TunnelEnds::Of(engine);
    std::set<std::pair<int32_t, int32_t>> cells;
    for (const MineBehaviour* mine : {tunnel.mineOneRef, tunnel.mineTwoRef}) {
        if (!mine) continue;
        EXPECT_EQ(&mine->GetEngine(), &engine);
        cells.insert({mine->IndexPosition().x, mine->IndexPosition().z});
    }
    return cells;
}

// Whether an event has been raised since, seen from a handler of its own.
class Raised {
public:
    explicit Raised(LevelController::CellEvent& event)
        : event_(event), handler_(LevelController::CellEvent::Handler::From([this] { raised = true; })) {
        event_ += handler_;
    }
    ~Raised() { event_ -= handler_; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

    bool raised = false;

private:
    LevelController::CellEvent& event_;
    LevelController::CellEvent::Handler handler_;
};

TEST(TwoScenesTest, EachSceneKeepsItsOwnActorsAndHearsOnlyItsOwnBoard) {
    HeadlessGame one(OnScreen({540.0f, 960.0f}), LevelsDatabase({MinesBesideTheRightColumn()}));
    HeadlessGame two(OnScreen({768.0f, 1024.0f}), LevelsDatabase({FourByFourWithMines()}));
    const auto stepBoth = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            one.Step();
            two.Step();
        }
    };
    stepBoth(1);  // both boards are built behind their menus
    Engine& a = one.GetEngine();
    Engine& b = two.GetEngine();
    const GameSceneObjects& objectsA = one.Scene().Objects();
    const GameSceneObjects& objectsB = two.Scene().Objects();

    // Each engine finds its own scene's controllers.
    EXPECT_EQ(&CameraController::Of(a), objectsA.cameraController);
    EXPECT_EQ(&CameraController::Of(b), objectsB.cameraController);
    EXPECT_EQ(&PlayerController::Of(a), objectsA.playerController);
    EXPECT_EQ(&PlayerController::Of(b), objectsB.playerController);
    EXPECT_EQ(&ColorsController::Of(a), objectsA.colorsController);
    EXPECT_EQ(&ColorsController::Of(b), objectsB.colorsController);

    // Each camera measured its own screen: the height per unit of visible width grows with the
    // screen's height over its width, whatever the camera's view.
    const float measureA = objectsA.cameraController->heightToWidthRelation;
    const float measureB = objectsB.cameraController->heightToWidthRelation;
    EXPECT_NEAR(measureA / measureB, (960.0f / 540.0f) / (1024.0f / 768.0f), 1e-4f);

    // Each tunnel is made of its own board's two mines.
    EXPECT_EQ(TunnelCells(a), (std::set<std::pair<int32_t, int32_t>>{{1, 0}, {1, 2}}));
    EXPECT_EQ(TunnelCells(b), (std::set<std::pair<int32_t, int32_t>>{{0, 2}, {3, 1}}));

    // Each cart rides its own lead-in track, up to just below its own board's start.
    const Transform& cartA = objectsA.playerController->GetTransform();
    const Transform& cartB = objectsB.playerController->GetTransform();
    for (int i = 0; i < 600 && (objectsA.playerController->IsRiding() || objectsB.playerController->IsRiding()); ++i)
        stepBoth(1);
    EXPECT_EQ(cartA.Position(), Vec3(2, 0, -1));
    EXPECT_EQ(cartB.Position(), Vec3(0, 0, -1));

    // The first scene's tap completes its board: its cells play "Final", its colours fade out,
    // its cart rides its route and its pieces hide. None of it reaches the second scene.
    const ColorsController& colorsA = *objectsA.colorsController;
    const ColorsController& colorsB = *objectsB.colorsController;
    ASSERT_NE(colorsA.pathCellMaterial, colorsB.pathCellMaterial);
    const Color pathB = colorsB.pathCellMaterial->color;
    ASSERT_EQ(pathB, colorsB.PathColor());
    const size_t finalListenersB = LevelController::OnFinalAnimation(b).Count();
    const size_t hideListenersB = LevelController::OnDisableEnvironment(b).Count();
    ASSERT_EQ(finalListenersB, 16u);  // every cell of the second board
    ASSERT_GT(hideListenersB, 0u);
    ASSERT_EQ(LevelController::OnFinalAnimation(a).Count(), 9u);
    Raised hiddenA(LevelController::OnDisableEnvironment(a));
    one.Tap({270.0f, 480.0f});  // the middle of its screen
    two.Step();
    ASSERT_EQ(one.State()["phase"], "completing");
    for (int i = 0; i < 1200 && !hiddenA.raised; ++i) stepBoth(1);
    ASSERT_TRUE(hiddenA.raised);

    EXPECT_EQ(LevelController::OnFinalAnimation(a).Count(), 0u);  // each cell played it once
    EXPECT_EQ(colorsA.pathCellMaterial->color, colorsA.GroundColor());
    EXPECT_GT(cartA.Position().z, 2.0f);  // past its board's finish, on the lead-out track

    EXPECT_EQ(LevelController::OnFinalAnimation(b).Count(), finalListenersB);
    EXPECT_EQ(LevelController::OnDisableEnvironment(b).Count(), hideListenersB);
    const PlayingField& fieldB = *LevelController::Of(b).playgroud;
    const int32_t finalTrigger = Animator::StringToHash("Final");
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t z = 0; z < 4; ++z)
            EXPECT_NE(fieldB(x, z)->GetSceneObject().GetComponent<Animator>()->LastTrigger(), finalTrigger)
                << x << ", " << z;
    EXPECT_EQ(colorsB.pathCellMaterial->color, pathB);
    EXPECT_EQ(cartB.Position(), Vec3(0, 0, -1));
    EXPECT_EQ(two.State()["phase"], "menu");
}

}  // namespace
}  // namespace Kelvane::Dunmoor
