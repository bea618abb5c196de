/*
 * Drives a cart through rides of several kinds and checks its position, yaw, sound and animator
 * triggers frame by frame. Rides are started through PlayerController::Of, either at once with
 * Move and Initialize or as a routine that a caller starts or awaits. Expected frames follow from
 * the speed of 4 set in the fixture: a step's length over 4 gives its seconds, and the Step size
 * turns those into frames. One cart and one audio recorder are shared within a test, so a test
 * that loops over cases resets what it reuses.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "actor_fixtures.h"
#include "actors/path_highlight.h"
#include "actors/player_controller.h"
#include "platform/engine/contacts.h"
#include "platform/framework/audio/audio_service.h"
#include "platform/framework/audio/silent_audio_backend.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;
using Testing::TriggerRecorder;

// Waits for the cart's ride as the completion sequence does, and notes the frame it ends in.
class RideWatcher : public Component {
public:
    // Stays 0 until the awaited ride is over, so 0 reads as "still waiting".
    uint64_t endedInFrame = 0;

    // The points are taken by value so that the coroutine keeps its own copy while it is
    // suspended. It resumes when the ride finishes, and also when another ride stops it.
    Routine Watch(std::vector<Vec3> positions) {
        co_await PlayerController::Of(GetEngine()).MoveRoutine(std::move(positions));
        endedInFrame = GetEngine().GetClock().FrameCount();
    }
};

class PlayerTest : public ActorsTest {
protected:
    PlayerTest() {
        // The silent backend records the voices played, which CartSounds reads back.
        AudioService::InstallSilent(engine);
        cart = &engine.CreateObject("Cart");
        cart->SetTag("Player");
        recorder = &Testing::AddRecordingAnimator(*cart);
        player = &cart->AddComponent<PlayerController>();
        player->movementSpeed = 4.0f;
        cart->AddComponent<Collider>().radius = 0.2f;
    }

    Vec3 Position() const { return cart->GetTransform().Position(); }
    float Yaw() const { return cart->GetTransform().EulerAngles().y; }
    uint64_t Frame() const { return engine.GetClock().FrameCount(); }
    // Gives copies in the order played, so a voice's stopped flag is as it was at the call; call
    // again after a Step to see a change.
    std::vector<SilentAudioBackend::Voice> CartSounds() {
        std::vector<SilentAudioBackend::Voice> sounds;
        for (const auto& voice : AudioService::Of(engine).Recorder()->Played())
            if (voice.clip == "cart_movement") sounds.push_back(voice);
        return sounds;
    }

    SceneObject* cart = nullptr;
    TriggerRecorder* recorder = nullptr;
    PlayerController* player = nullptr;
};

void ExpectAt(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PlayerTest, AStepIsOneTweenOfItsLengthOverTheSpeedThenAWaitAsLong) {
    // Two units at speed 4 take 0.5 s, which is five frames of 0.1 s at 0.4 units each. The
    // looping sound is there before the first Step, since Move starts the ride at once.
    PlayerController::Of(engine).Move({{0.0f, 0.0f, 2.0f}});
    ASSERT_EQ(CartSounds().size(), 1u);
    EXPECT_TRUE(CartSounds()[0].looping);
    EXPECT_EQ(CartSounds()[0].volume, 1.0f);
    EXPECT_EQ(CartSounds()[0].pitch, 1.0f);
    for (int frame = 1; frame <= 4; ++frame) {
        Step(1, 0.1f);
        ExpectAt(Position(), {0.0f, 0.0f, 0.4f * float(frame)});
        EXPECT_TRUE(player->IsRiding());
        EXPECT_FALSE(CartSounds()[0].stopped);
    }
    // The fifth frame both reaches the point and ends the ride; no extra frame passes between
    // arrival and the sound stopping.
    Step(1, 0.1f);
    ExpectAt(Position(), {0.0f, 0.0f, 2.0f});
    EXPECT_FALSE(player->IsRiding());
    EXPECT_TRUE(CartSounds()[0].stopped);
}

TEST_F(PlayerTest, StepsOfNoLengthCostNoTime) {
    // The first point is where the cart stands; the middle one is given twice.
    PlayerController::Of(engine).Move({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}});
    // Each one-unit step takes 0.25 s, or two frames of 0.125 s, so the two real steps fill
    // exactly four frames. A zero-length step that cost a frame would show as a repeated z. The
    // frame time is exact in binary, so no rounding shifts the boundaries.
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f};
    for (float z : expected) {
        Step(1, 0.125f);
        ExpectAt(Position(), {0.0f, 0.0f, z});
    }
    EXPECT_FALSE(player->IsRiding());
}

TEST_F(PlayerTest, TheRideIsHandedOverUnstartedAndItsCallerResumesWhenItEnds) {
    { Routine unstarted = PlayerController::Of(engine).MoveRoutine({{0.0f, 0.0f, 2.0f}}); }
    // The routine was destroyed without being started, so neither movement nor sound may come of
    // it.
    Step(3, 0.1f);
    ExpectAt(Position(), Vec3(0.0f));
    EXPECT_TRUE(CartSounds().empty());

    RideWatcher& watcher = engine.CreateObject("Watcher").AddComponent<RideWatcher>();
    watcher.StartRoutine(watcher.Watch({{0.0f, 0.0f, 2.0f}}));
    const uint64_t started = Frame();
    Step(4, 0.1f);
    EXPECT_EQ(watcher.endedInFrame, 0u);
    Step(1, 0.1f);
    // The watcher resumes in the same frame in which the ride ends, the fifth of 0.1 s, not one
    // later.
    EXPECT_EQ(watcher.endedInFrame, started + 5);
    ExpectAt(Position(), {0.0f, 0.0f, 2.0f});
}

TEST_F(PlayerTest, TheMineRideGoesInWaitsAndComesOutOfTheOtherMine) {
    constexpr float kFrame = 0.05f;  // a cell takes five frames at speed 4
    // Frames counted from here: 0 to 5 the first cell, 5 to 10 the step into the mine, 10 to 18
    // the 0.4 s inside, 18 to 24 the 0.3 s at the exit, and 24 to 29 the last cell.
    const uint64_t start = Frame();
    player->StartRoutine(PlayerController::Of(engine).MoveWithMinesRoutine({{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}},
                                                                           {{3.0f, 0.0f, 2.0f}, {3.0f, 0.0f, 3.0f}}));
    Step(5, kFrame);
    // "EnterMine" as the step into the mine begins, not as it ends.
    EXPECT_EQ(recorder->FirstFrame("EnterMine"), start + 5);
    ExpectAt(Position(), {0.0f, 0.0f, 1.0f});

    Step(5, kFrame);
    ExpectAt(Position(), {0.0f, 0.0f, 2.0f});
    Step(7, kFrame);  // 0.35 s inside
    ExpectAt(Position(), {0.0f, 0.0f, 2.0f});
    EXPECT_EQ(recorder->Count("ExitMine"), 0u);

    Step(1, kFrame);  // 0.4 s inside: out of the other mine
    ExpectAt(Position(), {3.0f, 0.0f, 2.0f});
    EXPECT_EQ(recorder->FirstFrame("ExitMine"), start + 18);
    Step(6, kFrame);  // 0.3 s at the exit
    ExpectAt(Position(), {3.0f, 0.0f, 2.0f});
    // Frame 25 is the first to move again, by 4 * 0.05 = 0.2 units.
    Step(1, kFrame);
    ExpectAt(Position(), {3.0f, 0.0f, 2.2f});

    Step(3, kFrame);
    EXPECT_TRUE(player->IsRiding());
    Step(1, kFrame);
    ExpectAt(Position(), {3.0f, 0.0f, 3.0f});
    EXPECT_FALSE(player->IsRiding());
    EXPECT_EQ(recorder->Count("EnterMine"), 1u);
    // One looping voice covers the whole ride, both waits included, instead of one per stretch.
    ASSERT_EQ(CartSounds().size(), 1u);
    EXPECT_TRUE(CartSounds()[0].stopped);
}

TEST_F(PlayerTest, TheCartTurnsTowardsItsTravelFortyPercentPerFrameAtFiftyFrames) {
    // Blending the quaternions for 0 and 90 degrees by 0.4 gives w = 0.6 + 0.4 * 0.7071 = 0.8828
    // and y = 0.2828, hence 2 * atan(0.2828 / 0.8828) = 35.53 degrees, not the 36 of an even turn.
    // Turning left reads as 360 minus that, because yaw is reported from 0 upwards.
    const struct {
        float towardsX;
        float yawAfterOne, yawAfterTwo;  // nlerp from facing +z, 0.4 of the rest each frame
    } cases[] = {{2.0f, 35.529f, 57.217f}, {-2.0f, 360.0f - 35.529f, 360.0f - 57.217f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.towardsX);
        cart->GetTransform().SetPosition(Vec3(0.0f));
        cart->GetTransform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        PlayerController::Of(engine).Move({{c.towardsX, 0.0f, 0.0f}});
        Step(1, 0.02f);
        EXPECT_NEAR(Yaw(), c.yawAfterOne, 0.05f);
        Step(1, 0.02f);
        EXPECT_NEAR(Yaw(), c.yawAfterTwo, 0.05f);
        // With the two frames above this makes 0.64 s, past the 0.5 s ride, so the next case
        // starts from a cart at rest.
        Step(30, 0.02f);
        ASSERT_FALSE(player->IsRiding());
    }
    // The end of the ride ends the facing: moving the cart by hand no longer turns it.
    cart->GetTransform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    cart->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    Step(2, 0.02f);
    EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
}

TEST_F(PlayerTest, InitializePlacesShowsAndStartsTheCart) {
    // Switched off first, so that being active afterwards is Initialize's doing.
    cart->SetActive(false);
    PlayerController::Of(engine).Initialize({{5.0f, 0.0f, -2.0f}, {5.0f, 0.0f, -1.0f}});
    EXPECT_TRUE(cart->ActiveSelf());
    ExpectAt(Position(), {5.0f, 0.0f, -2.0f});
    EXPECT_TRUE(player->IsRiding());
    Step(5, 0.05f);
    ExpectAt(Position(), {5.0f, 0.0f, -1.0f});
    EXPECT_FALSE(player->IsRiding());
}

TEST_F(PlayerTest, StartingARideStopsTheOneUnderWay) {
    // Initialize puts the cart at its first point; the other two ride from where it stands.
    enum class Ride { Move, Initialize, Awaited };
    const struct {
        Ride first, second;
    } cases[] = {{Ride::Move, Ride::Move}, {Ride::Awaited, Ride::Initialize}, {Ride::Initialize, Ride::Awaited}};
    for (const auto& c : cases) {
        // Tens hold the first ride and units the second: 21 is Awaited followed by Initialize.
        SCOPED_TRACE(int(c.first) * 10 + int(c.second));
        // With earlier voices cleared, index 0 is this case's first ride and index 1 its second.
        AudioService::Of(engine).Recorder()->Clear();
        cart->GetTransform().SetPosition(Vec3(0.0f));
        cart->GetTransform().SetRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        RideWatcher& watcher = engine.CreateObject("Watcher").AddComponent<RideWatcher>();
        auto ride = [&](Ride kind, std::vector<Vec3> positions) {
            if (kind == Ride::Move) PlayerController::Of(engine).Move(std::move(positions));
            if (kind == Ride::Initialize) PlayerController::Of(engine).Initialize(std::move(positions));
            if (kind == Ride::Awaited) watcher.StartRoutine(watcher.Watch(std::move(positions)));
        };
        // The first heads along +z and is stopped 0.2 s in; the second goes sideways.
        ride(c.first, {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}});
        Step(2, 0.1f);
        ExpectAt(Position(), {0.0f, 0.0f, 0.8f});
        // Initialize gets a start away from the cart, so its placing shows; the others start where
        // the cart stands, which makes their first step cost no time.
        const Vec3 from = c.second == Ride::Initialize ? Vec3(-2.0f, 0.0f, 0.0f) : Position();
        const Vec3 to = from + Vec3(2.0f, 0.0f, 0.0f);
        ride(c.second, {from, to});

        // The first ride's sound stops with it, and a routine waiting for it carries on.
        ASSERT_EQ(CartSounds().size(), 2u);
        EXPECT_TRUE(CartSounds()[0].stopped);
        EXPECT_FALSE(CartSounds()[1].stopped);
        Step(1, 0.1f);
        if (c.first == Ride::Awaited) {
            EXPECT_NE(watcher.endedInFrame, 0u);
        }
        // Only the second ride moves the cart, which ends up facing along it.
        Step(5, 0.1f);
        ExpectAt(Position(), to);
        EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
        EXPECT_FALSE(player->IsRiding());
        EXPECT_TRUE(CartSounds()[1].stopped);
        // Two more seconds outlast the 1 s the first ride would have taken, so any leftover
        // movement or turning from it would show here.
        Step(20, 0.1f);
        ExpectAt(Position(), to);
        EXPECT_NEAR(Yaw(), 90.0f, 0.5f);
        engine.Destroy(watcher.GetSceneObject());
        Step(1, 0.1f);
    }
}

TEST_F(PlayerTest, TouchingAPathMarkerSwitchesItOff) {
    auto markerAt = [&](const char* tag, Vec3 position) -> SceneObject& {
        SceneObject& object = engine.CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().SetPosition(position);
        object.AddComponent<PathHighlight>();
        object.AddComponent<Collider>().radius = 0.2f;
        return object;
    };
    SceneObject& marker = markerAt("PathHighlight", {0.0f, 0.0f, 0.1f});
    // Has the same component and collider and also overlaps the cart, so the tag alone sets it
    // apart from the marker.
    SceneObject& decoy = markerAt("Untagged", {0.0f, 0.0f, -0.1f});
    SceneObject& ahead = markerAt("PathHighlight", {0.0f, 0.0f, 3.0f});
    Step(1, 0.02f);
    EXPECT_FALSE(marker.ActiveSelf());
    EXPECT_TRUE(decoy.ActiveSelf());
    EXPECT_TRUE(ahead.ActiveSelf());
}

TEST_F(PlayerTest, TheControllerIsForgottenWithItsObject) {
    EXPECT_EQ(PlayerController::Find(engine), player);
    engine.Destroy(*cart);
    Step(1, 0.02f);
    EXPECT_EQ(PlayerController::Find(engine), nullptr);
    // Find reports a missing controller as null, while Of throws.
    EXPECT_THROW(PlayerController::Of(engine).Move({}), std::logic_error);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
