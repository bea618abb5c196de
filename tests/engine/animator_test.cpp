#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

class Tile : public Component {
public:
    std::vector<std::pair<std::string, Vec3>> events;  // operation, position when called
    bool ReceiveMessage(std::string_view op) override {
        if (op != "OnMovementComplete" && op != "OnHalfway") return false;
        events.emplace_back(std::string(op), transform().Position());
        return true;
    }
};

std::shared_ptr<AnimatorController> TileController() {
    auto slide = std::make_shared<AnimationClip>();
    slide->name = "MoveRight";
    slide->duration = 0.25f;
    slide->positionOffset.keys = {{0.0f, Vec3(0)}, {0.25f, Vec3(1, 0, 0)}};
    slide->events = {{0.125f, "OnHalfway"}, {0.25f, "OnMovementComplete"}};
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Final";
    pop->duration = 0.2f;
    pop->scale.keys = {{0.0f, Vec3(1)}, {0.1f, Vec3(1.2f)}, {0.2f, Vec3(0)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("MoveRight", slide);
    controller->SetTriggerClip("Final", pop);
    return controller;
}

TEST(Animator, TriggerPlaysItsClipAndFiresEventsAtTheirTimes) {
    Engine engine;
    SceneObject& cell = engine.CreateObject("cell");
    cell.transform().SetPosition({2, 0, 3});
    Animator& animator = cell.AddComponent<Animator>(TileController());
    Tile& tile = cell.AddComponent<Tile>();
    const int moveRight = Animator::StringToHash("MoveRight");
    EXPECT_EQ(moveRight, Animator::StringToHash("MoveRight"));
    EXPECT_NE(moveRight, Animator::StringToHash("MoveLeft"));

    animator.SetTrigger(moveRight);
    engine.Step(0.1f);
    EXPECT_TRUE(tile.events.empty());
    EXPECT_NEAR(cell.transform().Position().x, 2.4f, 1e-5);
    engine.Step(0.1f);
    ASSERT_EQ(tile.events.size(), 1u);
    EXPECT_EQ(tile.events[0].first, "OnHalfway");
    engine.Step(0.1f);  // passes the end: clamped to the final pose, then the end event
    ASSERT_EQ(tile.events.size(), 2u);
    EXPECT_EQ(tile.events[1].first, "OnMovementComplete");
    EXPECT_NEAR(tile.events[1].second.x, 3.0f, 1e-5);
    EXPECT_FALSE(animator.IsPlaying());
    engine.Step(0.1f);
    EXPECT_EQ(tile.events.size(), 2u);  // nothing fires twice
    EXPECT_NEAR(cell.transform().Position().x, 3.0f, 1e-5);  // the last pose stays

    // Scale keys are absolute; unknown triggers are ignored.
    animator.SetTrigger("Final");
    animator.SetTrigger("NoSuchTrigger");
    engine.Step(0.1f);
    EXPECT_NEAR(cell.transform().LocalScale().x, 1.2f, 1e-5);
    engine.Step(0.1f);
    EXPECT_NEAR(cell.transform().LocalScale().x, 0.0f, 1e-5);
    EXPECT_NEAR(cell.transform().Position().x, 3.0f, 1e-5);  // no position track: untouched
}

TEST(Animator, DeactivationStopsTheClipAndTheEntryClipReplaysOnReuse) {
    Engine engine;
    auto controller = TileController();
    auto hidden = std::make_shared<AnimationClip>();
    hidden->duration = 0.0f;
    hidden->scale.keys = {{0.0f, Vec3(0)}};
    controller->SetEntryClip(hidden);
    SceneObject& piece = engine.CreateObject("piece");
    Animator& animator = piece.AddComponent<Animator>(controller);
    Tile& tile = piece.AddComponent<Tile>();
    EXPECT_EQ(piece.transform().LocalScale(), Vec3(0));
    animator.SetTrigger("MoveRight");
    engine.Step(0.1f);
    piece.SetActive(false);
    engine.Step(0.3f);
    EXPECT_TRUE(tile.events.empty());
    piece.transform().SetLocalScale(Vec3(1));
    piece.SetActive(true);
    EXPECT_EQ(piece.transform().LocalScale(), Vec3(0));
}

}  // namespace
}  // namespace Kelvane
