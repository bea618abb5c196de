// The completion sequence of a solved board, played through the headless driver: when it
// starts, its timeline in frames, the cart's ride through the mine tunnel and the mines turned
// towards the route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "actors/colors_controller.h"
#include "actors/environment_skin_behavior.h"
#include "actors/mine_behaviour.h"
#include "actors/player_controller.h"
#include "actors/tunnel_ends.h"
#include "board/game_controller.h"
#include "game_support.h"
#include "platform/engine/animator.h"
#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/framework/json.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::GameTest;
using Testing::SolvedLevel;
using Testing::TextLevel;
using Testing::Yaw;

using Handler = LevelController::CellEvent::Handler;

// The first frame in which a board-wide event is raised.
class EventFrame {
public:
    EventFrame(LevelController::CellEvent& event, Engine& engine)
        : event_(event), handler_(Handler::From([this, &engine] {
              if (!frame) frame = engine.GetClock().FrameCount();
          })) {
        event_ += handler_;
    }
    ~EventFrame() { event_ -= handler_; }
    EventFrame(const EventFrame&) = delete;
    EventFrame& operator=(const EventFrame&) = delete;

    std::optional<uint64_t> frame;

private:
    LevelController::CellEvent& event_;
    Handler handler_;
};

// Frames one step of a ride takes: its wait, from the frame it starts, rounded up to frames.
uint64_t StepFrames(Vec3 from, Vec3 to, float speed) {
    const float distance = glm::length(to - from);
    if (distance == 0.0f) return 0;
    return uint64_t(std::ceil(double(distance / speed) * 60.0 - 1e-4));
}

class CompletionTest : public GameTest {
protected:
    // Frames until the cart has ridden the lead-in track up to the board.
    void StepUntilTheCartArrives() {
        for (int i = 0; i < 600 && State()["cart"]["riding"].get<bool>(); ++i) game->Step();
        ASSERT_FALSE(State()["cart"]["riding"].get<bool>());
    }

    // Taps the board; returns the frame of the press, when the board is tested.
    uint64_t TapTheBoard() {
        game->Tap(kCentre);
        return Frame() - 1;
    }

    Vec3 CartPosition() { return PlayerController::Of(GetEngine()).GetTransform().Position(); }
    int32_t LevelIndex() { return State()["levelIndex"].get<int32_t>(); }
};

bool HoleDrawn(CellBehaviour& hole) { return hole.meshRenderer->GetSceneObject().ActiveSelf(); }

TEST_F(CompletionTest, ABoardSolvedAsLoadedCompletesAtTheFirstTap) {
    Start({SolvedLevel()});
    const Json before = State()["board"];
    ASSERT_EQ(Phase(), "menu");
    // The hole is drawn while the board fades in, and not once the fade is over...
    CellBehaviour& hole = Cell(Hole());
    EXPECT_TRUE(HoleDrawn(hole));
    game->Step(15);
    EXPECT_FALSE(HoleDrawn(hole));
    game->Tap(kCentre);
    EXPECT_EQ(Phase(), "completing");
    // ...until the completion draws it again, with the rest of the board.
    EXPECT_TRUE(HoleDrawn(hole));
    EXPECT_EQ(State()["board"], before);
    EXPECT_EQ(SwipeSounds(), 0u);
}

TEST_F(CompletionTest, TheSequenceRunsOnItsTimelineAndBuildsTheNextLevel) {
    Start({SolvedLevel()});
    StepUntilTheCartArrives();
    EventFrame finalAnimation(LevelController::OnFinalAnimation(GetEngine()), GetEngine());
    EventFrame environmentHidden(LevelController::OnDisableEnvironment(GetEngine()), GetEngine());
    const Material& path = *ColorsController::Of(GetEngine()).pathCellMaterial;
    const Color pathColor = ColorsController::Of(GetEngine()).PathColor();
    const Color groundColor = ColorsController::Of(GetEngine()).GroundColor();
    const auto& vibrations = AudioService::Of(GetEngine()).Recorder()->Vibrations();
    const int32_t longVibration = AudioService::Of(GetEngine()).LongVibration();

    // The ride, as the cart will take it: from under the start over the route, the finish
    // again (no time) and the whole lead-out track.
    const float speed = PlayerController::Of(GetEngine()).movementSpeed;
    std::vector<Vec3> ride = {CartPosition(), {1, 0, 0}, {1, 0, 1}, {1, 0, 2}, {1, 0, 2}};
    ride.insert(ride.end(), Board().playerFinalPath.begin(), Board().playerFinalPath.end());
    uint64_t rideFrames = 0;
    for (size_t i = 1; i < ride.size(); ++i) rideFrames += StepFrames(ride[i - 1], ride[i], speed);

    const uint64_t tap = TapTheBoard();
    std::optional<uint64_t> fadeMoved, fadeDone, completePage, vibrated, nextLevel;
    for (int i = 0; i < 1200 && !nextLevel; ++i) {
        game->Step();
        const uint64_t frame = Frame();
        if (!fadeMoved && !(path.color == pathColor)) fadeMoved = frame;
        if (!fadeDone && path.color == groundColor) fadeDone = frame;
        const Json pages = State()["pages"];
        if (!completePage && std::find(pages.begin(), pages.end(), "UIComplete") != pages.end()) completePage = frame;
        if (!vibrated && std::find(vibrations.begin(), vibrations.end(), longVibration) != vibrations.end())
            vibrated = frame;
        if (LevelIndex() == 1) nextLevel = frame;
    }
    ASSERT_TRUE(finalAnimation.frame && fadeMoved && fadeDone && completePage && vibrated && environmentHidden.frame &&
                nextLevel);
    EXPECT_EQ(*finalAnimation.frame - tap, 6u);  // 0.1 s
    EXPECT_EQ(*fadeMoved - tap, 25u);            // the fade's first step at 0.4 s leaves the path colour
    EXPECT_GE(*fadeDone - tap, 42u);             // ...and it ends at 0.7 s
    EXPECT_LE(*fadeDone - tap, 43u);
    EXPECT_EQ(*completePage - tap, 36u);  // 0.6 s
    EXPECT_EQ(*vibrated - tap, 54u);      // 0.9 s
    EXPECT_EQ(*environmentHidden.frame - tap, 36u + rideFrames);
    EXPECT_EQ(*nextLevel - *environmentHidden.frame, 60u);  // 1.0 s
    EXPECT_EQ(Phase(), "menu");
}

TEST_F(CompletionTest, ReloadPressedWhileTheSolvedBoardCompletesChangesNothing) {
    Start({SolvedLevel(), SolvedLevel()});
    game->Tap(kCentre);
    ASSERT_EQ(Phase(), "completing");
    // The game page and its buttons are still up for the first 0.6 s of the sequence.
    game->Step(12);
    ASSERT_TRUE(game->TapButton("reloadButton"));
    EXPECT_EQ(Phase(), "completing");
    EXPECT_EQ(LevelIndex(), 0);
    for (int i = 0; i < 1200 && LevelIndex() == 0; ++i) game->Step();
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(Phase(), "menu");
    // One sequence, one level further: nothing else completes behind the menu.
    game->Step(600);
    EXPECT_EQ(LevelIndex(), 1);
    EXPECT_EQ(Phase(), "menu");
}

// The distance from `point` to the nearest of the segments joining `line`'s points.
float DistanceToLine(Vec3 point, const std::vector<Vec3>& line) {
    float nearest = glm::length(point - line.front());
    for (size_t i = 1; i < line.size(); ++i) {
        const Vec3 along = line[i] - line[i - 1];
        const float length2 = glm::dot(along, along);
        const float t = length2 > 0.0f ? std::clamp(glm::dot(point - line[i - 1], along) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, glm::length(point - (line[i - 1] + t * along)));
    }
    return nearest;
}

TEST_F(CompletionTest, ABoardRebuiltDuringTheLeadInRideLeavesOneRideOnTheNewTrack) {
    // Both solved as loaded, their starts in different columns; the first one's lead-in track
    // is the longer (6 rows to 4).
    const Level tall = TextLevel({". . R .", ". . R .", ". . R .", "E . R .", ". . R .", ". . R ."}, {2, 0}, {2, 5});
    Start({tall, SolvedLevel()});
    auto playingCartSounds = [this] {
        size_t playing = 0;
        for (const auto& voice : AudioService::Of(GetEngine()).Recorder()->Played())
            playing += voice.clip == "cart_movement" && !voice.stopped ? 1 : 0;
        return playing;
    };
    ASSERT_TRUE(State()["cart"]["riding"].get<bool>());
    game->Step(10);
    GameController::ReloadLevel(GetEngine());
    game->Step(10);
    GameController::SetCurrentLevelDev(GetEngine(), 1);
    GameController::LoadLevelDev(GetEngine());
    game->Step(10);
    EXPECT_EQ(playingCartSounds(), 1u);
    StepUntilTheCartArrives();
    EXPECT_EQ(playingCartSounds(), 0u);
    EXPECT_EQ(CartPosition(), Vec3(1, 0, -1));  // under the new level's start

    // The completion ride keeps to the route and the lead-out track, frame by frame.
    std::vector<Vec3> route = {{1, 0, -1}, {1, 0, 0}, {1, 0, 1}, {1, 0, 2}};
    route.insert(route.end(), Board().playerFinalPath.begin(), Board().playerFinalPath.end());
    EventFrame environmentHidden(LevelController::OnDisableEnvironment(GetEngine()), GetEngine());
    TapTheBoard();
    ASSERT_EQ(Phase(), "completing");
    float farthest = 0.0f;
    for (int i = 0; i < 1200 && !environmentHidden.frame; ++i) {
        game->Step();
        farthest = std::max(farthest, DistanceToLine(CartPosition(), route));
        EXPECT_LE(playingCartSounds(), 1u);
    }
    ASSERT_TRUE(environmentHidden.frame);
    EXPECT_LT(farthest, 1e-3f);
    EXPECT_EQ(CartPosition(), route.back());
}

TEST_F(CompletionTest, ARouteBesideTheMinesRidesWithoutTheTunnelAndLeavesTheMinesAsTheyWere) {
    // Solved as loaded along the left column; the mines stand beside the route, rails to their left.
    Start({TextLevel({"R X .", "G . E", "R X R"}, {0, 0}, {0, 2})});
    EventFrame environmentHidden(LevelController::OnDisableEnvironment(GetEngine()), GetEngine());
    const Animator& cart = *PlayerController::Of(GetEngine()).GetSceneObject().GetComponent<Animator>();
    game->Tap(kCentre);
    ASSERT_EQ(Phase(), "completing");
    for (int i = 0; i < 1200 && !environmentHidden.frame; ++i) game->Step();
    ASSERT_TRUE(environmentHidden.frame);
    EXPECT_NE(cart.LastTrigger(), Animator::StringToHash("EnterMine"));
    EXPECT_EQ(Yaw(TunnelEnds::Of(GetEngine()).mineOneRef->GetTransform()), 0);
    EXPECT_EQ(Yaw(TunnelEnds::Of(GetEngine()).mineTwoRef->GetTransform()), 0);
}

TEST_F(CompletionTest, TheCartRidesThroughTheMineTunnelAndTheMinesFaceTheRoute) {
    // Solved only through the tunnel: in at the lower mine (1, 0), out at the upper one (1, 2).
    // The lower mine's right neighbour is a rail the route does not use.
    Start({TextLevel({"R X .", "E . .", "R X R"}, {0, 0}, {0, 2})});
    StepUntilTheCartArrives();
    MineBehaviour* upper = TunnelEnds::Of(GetEngine()).mineOneRef;
    MineBehaviour* lower = TunnelEnds::Of(GetEngine()).mineTwoRef;
    ASSERT_TRUE(upper && lower);
    if (upper->IndexPosition() != GridCoord{1, 2}) std::swap(upper, lower);
    upper->UpdateRotation({0.0f, 180.0f, 0.0f});
    lower->UpdateRotation({0.0f, 180.0f, 0.0f});
    ASSERT_EQ(CartPosition(), Vec3(0, 0, -1));

    const Animator& cart = *PlayerController::Of(GetEngine()).GetSceneObject().GetComponent<Animator>();
    const int32_t enterMine = Animator::StringToHash("EnterMine");
    const int32_t exitMine = Animator::StringToHash("ExitMine");
    const uint64_t tap = TapTheBoard();
    std::optional<uint64_t> entered, exited, atLowerMine, atUpperMine, leftUpperMine;
    for (int i = 0; i < 400; ++i) {
        game->Step();
        const uint64_t frame = Frame() - tap;
        if (frame == 6) {
            // Turned with the final animation, each towards the rail the route uses.
            EXPECT_EQ(Yaw(upper->GetTransform()), 90);
            EXPECT_EQ(Yaw(lower->GetTransform()), 90);
        }
        if (!entered && cart.LastTrigger() == enterMine) entered = frame;
        if (!exited && cart.LastTrigger() == exitMine) exited = frame;
        const Vec3 at = CartPosition();
        if (!atLowerMine && at == Vec3(1, 0, 0)) atLowerMine = frame;
        if (!atUpperMine && at == Vec3(1, 0, 2)) atUpperMine = frame;
        if (atUpperMine && !leftUpperMine && !(at == Vec3(1, 0, 2))) leftUpperMine = frame;
        if (atLowerMine && !atUpperMine) {
            EXPECT_EQ(at, Vec3(1, 0, 0)) << "the cart waits inside the mine";
        }
    }
    ASSERT_TRUE(entered && exited && atLowerMine && atUpperMine && leftUpperMine);
    // The ride starts at 0.6 s (frame 36); each cell takes 18 frames at the cart's speed.
    EXPECT_EQ(*entered, 54u);           // as the step into the mine begins
    EXPECT_EQ(*atLowerMine, 72u);       // and it arrives when the step's time is up
    EXPECT_EQ(*atUpperMine, 72u + 24);  // 0.4 s inside, then out of the other mine...
    EXPECT_EQ(*exited, *atUpperMine);
    EXPECT_EQ(*leftUpperMine, *atUpperMine + 18 + 1);  // ...where it waits 0.3 s before it sets off
}

}  // namespace
}  // namespace Kelvane::Dunmoor
