/*
 * Checks that a rails piece shows one of four shape children at a time, takes its rotation in
 * world space, and follows its enabling and the board-wide OnDisableEnvironment event with
 * "Appear" and "Hide" triggers. The fixture builds the piece with its four shapes switched off;
 * Init then picks the shape, rotation and, if given, the parent. Switching the object off and on
 * stands in for a trip through a pool. Triggers are counted after a Step, once the frame has run.
 */
#include <gtest/gtest.h>

#include "actor_fixtures.h"
#include "actors/board_events.h"
#include "actors/rails_behaviour.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;
using Testing::TriggerRecorder;

class RailsTest : public ActorsTest {
protected:
    RailsTest() {
        Engine::BuildScope build(engine);
        SceneObject& root = engine.CreateObject("Rails");
        recorder = &Testing::AddRecordingAnimator(root);
        rails = &root.AddComponent<RailsBehaviour>();
        // Pointers to members let one loop create a child for each reference field and store it
        // there.
        SceneObject* RailsBehaviour::*const shapes[] = {&RailsBehaviour::cross3Ref, &RailsBehaviour::cross4Ref,
                                                        &RailsBehaviour::straightRef, &RailsBehaviour::turnRef};
        for (SceneObject* RailsBehaviour::*shape : shapes) {
            SceneObject& child = engine.CreateObject("Shape", &root);
            // Starting hidden means that a shape seen later was shown by Init.
            child.SetActive(false);
            rails->*shape = &child;
        }
        build.Close();
    }

    // Which shapes are shown, in the order three-way, four-way, straight, turn.
    std::vector<bool> Shown() const {
        return {rails->cross3Ref->ActiveSelf(), rails->cross4Ref->ActiveSelf(), rails->straightRef->ActiveSelf(),
                rails->turnRef->ActiveSelf()};
    }
    // Read in world space, so a parent's rotation is included.
    Vec3 WorldEuler() const { return rails->GetTransform().EulerAngles(); }

    TriggerRecorder* recorder = nullptr;
    RailsBehaviour* rails = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(RailsTest, InitShowsOnlyTheChosenShapeAtItsWorldRotation) {
    // Under a parent turned a quarter, so a local rotation would read differently in the world.
    SceneObject& parent = engine.CreateObject("Parent");
    // A rotation of 180 degrees stored as local would read as 270 in the world under this parent.
    parent.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    rails->Init(Rails::None, Vec3(0.0f), &parent.GetTransform());

    const struct {
        Rails shape;
        std::vector<bool> shown;
        Vec3 rotation;
    } cases[] = {
        {Rails::Straight, {false, false, true, false}, {0.0f, 180.0f, 0.0f}},
        {Rails::Turn, {false, false, false, true}, {0.0f, 270.0f, 0.0f}},  // after Straight: only the turn
        {Rails::Cross3, {true, false, false, false}, {0.0f, 0.0f, 0.0f}},
        {Rails::Cross4, {false, true, false, false}, {0.0f, 90.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.shape));
        RailsBehaviour& same = rails->Init(c.shape, c.rotation);
        // Init returns the piece itself, so calls can be chained on it.
        EXPECT_EQ(&same, rails);
        EXPECT_EQ(rails->CurrentRailsType(), c.shape);
        EXPECT_EQ(Shown(), c.shown);
        ExpectNear(WorldEuler(), c.rotation);
    }
}

TEST_F(RailsTest, InitWithNoneHidesEveryShapeAndKeepsTheRotation) {
    rails->Init(Rails::Straight, {0.0f, 90.0f, 0.0f});
    // With None the rotation passed in is ignored: 180 is given here and the earlier 90 stays.
    rails->Init(Rails::None, {0.0f, 180.0f, 0.0f});
    EXPECT_EQ(rails->CurrentRailsType(), Rails::None);
    EXPECT_EQ(Shown(), std::vector<bool>(4, false));
    ExpectNear(WorldEuler(), {0.0f, 90.0f, 0.0f});
}

TEST_F(RailsTest, ReparentingKeepsTheWorldPositionAndOnlyHappensWhenAsked) {
    SceneObject& first = engine.CreateObject("First");
    first.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    SceneObject& second = engine.CreateObject("Second");
    // Keeping this world position under the parent at x = 5 means a local x of 2 - 5 = -3.
    rails->GetTransform().SetPosition({2.0f, 0.0f, 3.0f});

    rails->Init(Rails::Straight, Vec3(0.0f), &first.GetTransform());
    EXPECT_EQ(rails->GetTransform().Parent(), &first.GetTransform());

    rails->Init(Rails::Straight, Vec3(0.0f), &second.GetTransform(), false);
    EXPECT_EQ(rails->GetTransform().Parent(), &first.GetTransform());

    // Leaving the parent out keeps the current one. That differs from passing null with the flag
    // set, as below, which detaches the piece.
    rails->Init(Rails::Turn, Vec3(0.0f));
    EXPECT_EQ(rails->GetTransform().Parent(), &first.GetTransform());

    rails->Init(Rails::Turn, Vec3(0.0f), nullptr, true);
    EXPECT_EQ(rails->GetTransform().Parent(), nullptr);
    ExpectNear(rails->GetTransform().Position(), {2.0f, 0.0f, 3.0f});
}

TEST_F(RailsTest, AppearsOnEveryEnableAndHidesOncePerEnable) {
    Step(1, 0.02f);
    EXPECT_EQ(recorder->Count("Appear"), 1u);

    // The board's pieces go away twice in a row (a second raise must find it gone).
    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, 0.02f);
    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, 0.02f);
    // Two raises give one "Hide", because the piece stops listening after the first.
    EXPECT_EQ(recorder->Count("Hide"), 1u);

    // Back in its pool and out again: a fresh subscription and a fresh "Appear".
    rails->GetSceneObject().SetActive(false);
    rails->GetSceneObject().SetActive(true);
    Step(1, 0.02f);
    EXPECT_EQ(recorder->Count("Appear"), 2u);
    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    Step(1, 0.02f);
    EXPECT_EQ(recorder->Count("Hide"), 2u);
}

TEST_F(RailsTest, ReturningToThePoolClearsTheShapeAndTheSubscription) {
    // The piece is already subscribed here, before any frame has run. Comparing with this count,
    // rather than with a fixed number, keeps the check independent of other listeners.
    const size_t listeners = BoardEvents::Of(engine).OnDisableEnvironment.Count();
    rails->Init(Rails::Cross4, Vec3(0.0f));
    // Switching off must itself hide the shapes, as Init is not called again; otherwise the
    // four-way shape would still be on when the piece is next taken out.
    rails->GetSceneObject().SetActive(false);

    EXPECT_EQ(Shown(), std::vector<bool>(4, false));
    EXPECT_EQ(BoardEvents::Of(engine).OnDisableEnvironment.Count(), listeners - 1);
    BoardEvents::Of(engine).OnDisableEnvironment.Invoke();
    // Gives a "Hide" wrongly set by the raise above a frame in which to be recorded.
    Step(1, 0.02f);
    EXPECT_EQ(recorder->Count("Hide"), 0u);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
