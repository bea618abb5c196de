#include <gtest/gtest.h>

#include "actor_fixtures.h"
#include "actors/gold_item_behaviour.h"
#include "platform/engine/contacts.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;
using Testing::TriggerRecorder;

constexpr float kFrame = 0.02f;

class GoldItemTest : public ActorsTest {
protected:
    GoldItemTest() {
        SceneObject& bar = engine.CreateObject("GoldItem");
        bar.GetTransform().SetPosition({1.0f, 0.0f, 2.0f});
        recorder = &Testing::AddRecordingAnimator(bar);
        gold = &bar.AddComponent<GoldItemBehaviour>();
        bar.AddComponent<Collider>().radius = 0.3f;
    }

    // Out of reach until the test moves it.
    SceneObject& Toucher(const char* tag) {
        SceneObject& object = engine.CreateObject(tag);
        object.SetTag(tag);
        object.GetTransform().SetPosition({10.0f, 0.0f, 10.0f});
        object.AddComponent<Collider>().radius = 0.3f;
        return object;
    }
    Transform* Parent() const { return gold->GetTransform().Parent(); }

    TriggerRecorder* recorder = nullptr;
    GoldItemBehaviour* gold = nullptr;
};

TEST_F(GoldItemTest, OnlyThePlayerPicksItUp) {
    SceneObject& other = Toucher("PathHighlight");
    other.GetTransform().SetPosition({1.0f, 0.0f, 2.2f});
    for (int frame = 0; frame < 5; ++frame) {
        Step(1, kFrame);
        other.GetTransform().SetPosition(other.GetTransform().Position() + Vec3(0.0f, 0.0f, 0.1f));
    }
    EXPECT_EQ(recorder->Count("Collect"), 0u);
    EXPECT_EQ(Parent(), nullptr);
}

TEST_F(GoldItemTest, APlayerMovingAwayTakesTheBarTwoFramesAfterTheContact) {
    SceneObject& player = Toucher("Player");
    player.GetTransform().SetPosition({1.0f, 0.0f, 2.2f});
    Step(1, kFrame);  // the contact: "Collect", and the first measurement beats the far start
    player.GetTransform().SetPosition({1.0f, 0.0f, 2.4f});
    Step(1, kFrame);  // farther: the distance stopped decreasing
    EXPECT_EQ(recorder->Count("Collect"), 1u);
    EXPECT_EQ(Parent(), nullptr);

    player.GetTransform().SetPosition({1.0f, 0.0f, 2.6f});
    Step(1, kFrame);
    ASSERT_EQ(Parent(), &player.GetTransform());
    // Where it stood in the world, from then on carried by the player.
    const Vec3 atAttachment = gold->GetTransform().Position();
    EXPECT_FLOAT_EQ(atAttachment.z, 2.0f);
    player.GetTransform().SetPosition({1.0f, 0.0f, 3.6f});
    EXPECT_FLOAT_EQ(gold->GetTransform().Position().z, 3.0f);
}

TEST_F(GoldItemTest, AnApproachingPlayerTakesTheBarOnceItHasPassed) {
    SceneObject& player = Toucher("Player");
    const float path[] = {1.75f, 1.9f, 2.0f, 2.1f, 2.2f, 2.3f};  // passes the bar at z = 2
    int attachedAfter = -1;
    for (int frame = 0; frame < 6 && attachedAfter < 0; ++frame) {
        player.GetTransform().SetPosition({1.0f, 0.0f, path[frame]});
        Step(1, kFrame);
        if (Parent()) attachedAfter = frame;
    }
    // Touched at 1.75, closer at 1.9 and 2.0, farther at 2.1: attached at the next frame.
    EXPECT_EQ(attachedAfter, 4);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
