// The cart's parts need both the engine's animator and the framework's tweens in one
// translation unit: this file includes both headers, so that they keep compiling together.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
namespace {

std::shared_ptr<AnimatorController> PopController() {
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Pop";
    pop->duration = 0.5f;
    pop->scale.keys = {{0.0f, Vec3(1)}, {0.5f, Vec3(2)}};
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("Pop", pop);
    return controller;
}

TEST(AnimatedTween, AClipAndATweenOnOneObjectEachDriveTheirOwnProperty) {
    Engine engine;
    SceneObject& cart = engine.CreateObject("cart");
    Animator& animator = cart.AddComponent<Animator>(PopController());
    TweenService& tweens = TweenService::Of(engine);

    animator.SetTrigger("Pop");
    tweens.Move(cart.GetTransform(), {0, 0, 4}, 0.5f).SetEase(Easing(Ease::Linear));
    engine.Step(0.25f);
    EXPECT_NEAR(cart.GetTransform().Position().z, 2.0f, 1e-5f);
    EXPECT_NEAR(cart.GetTransform().LocalScale().x, 1.5f, 1e-5f);
    engine.Step(0.25f);
    EXPECT_NEAR(cart.GetTransform().Position().z, 4.0f, 1e-5f);
    EXPECT_NEAR(cart.GetTransform().LocalScale().x, 2.0f, 1e-5f);
    EXPECT_FALSE(animator.IsPlaying());
}

}  // namespace
}  // namespace Kelvane
