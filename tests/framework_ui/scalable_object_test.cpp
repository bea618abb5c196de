#include <gtest/gtest.h>

#include "platform/framework/ui/scalable_object.h"
#include "ui_test_scene.h"

namespace Kelvane {
namespace {

using Testing::UiScene;

class ScalableObjectTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.01f;
    UiScene scene;
    RectTransform& rect = scene.Element(scene.root, "reward", {0, 0}, {300, 100});
    ScalableObject& scalable = rect.GetSceneObject().AddComponent<ScalableObject>();
    int completed = 0;
    int completedAtFrame = -1;

    float Scale() const { return rect.LocalScale().x; }
    Callback Done() {
        return [this] {
            ++completed;
            completedAtFrame = frame;
        };
    }
    // Steps to `frames` frames after the call; returns the scale then.
    float At(int frames) {
        while (frame < frames) {
            scene.Step(kDt);
            ++frame;
        }
        return Scale();
    }
    int frame = 0;
};

TEST_F(ScalableObjectTest, AnimatedShowGrowsPastFullSizeIn64PercentThenSettles) {
    scalable.Show(false, 1.1f, 0.5f, Done());
    EXPECT_EQ(Scale(), 0.0f);
    // Cubic ease-out to 1.1 over 0.32 s, then cubic ease-in to 1 over 0.18 s.
    const std::pair<int, float> samples[] = {
        {16, 1.1f * 0.875f},              // halfway through the growth
        {32, 1.1f},                       // the peak
        {41, 1.1f - 0.1f * 0.125f},       // halfway through the settling
        {50, 1.0f},
    };
    for (const auto& [frames, expected] : samples) EXPECT_NEAR(At(frames), expected, 2e-3f) << frames;
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAtFrame, 50, 1);  // the frame the time is up in
    At(70);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Scale(), 1.0f);
}

TEST_F(ScalableObjectTest, AnimatedHideSwellsIn36PercentThenShrinksToNothing) {
    scalable.Hide(false, 1.1f, 0.5f, Done());
    EXPECT_EQ(Scale(), 1.0f);
    const std::pair<int, float> samples[] = {
        {9, 1.0f + 0.1f * 0.875f},   // halfway through the swell (ease-out)
        {18, 1.1f},
        {34, 1.1f * (1.0f - 0.125f)},  // halfway through the shrink (ease-in)
        {50, 0.0f},
    };
    for (const auto& [frames, expected] : samples) EXPECT_NEAR(At(frames), expected, 2e-3f) << frames;
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAtFrame, 50, 1);  // the frame the time is up in
}

TEST_F(ScalableObjectTest, ImmediateShowAndHideSetTheScaleAndCallBackBeforeReturning) {
    // Built the way a scene is: the authored scale is set before the component wakes.
    ScalableObject* authored = nullptr;
    {
        Engine::BuildScope build(scene.engine);
        RectTransform& label = scene.Element(scene.root, "label", {0, 0}, {100, 100});
        authored = &label.GetSceneObject().AddComponent<ScalableObject>();
        label.SetLocalScale({2, 2, 2});
        build.Close();
    }
    authored->Hide(true, 1.1f, 0.5f, Done());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(authored->GetTransform().LocalScale(), Vec3(0.0f));
    authored->Show(true, 1.1f, 0.5f, Done());
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(authored->GetTransform().LocalScale(), Vec3(2.0f));
}

TEST_F(ScalableObjectTest, ANewShowStopsARunningHideWhoseCallbackNeverRuns) {
    bool hideDone = false;
    scalable.Hide(false, 1.1f, 0.5f, [&] { hideDone = true; });
    At(10);
    scalable.Show(false, 1.05f, 0.5f, Done());
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_NEAR(At(10 + 32), 1.05f, 2e-3f);
    At(100);
    EXPECT_FALSE(hideDone);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(scalable.IsShown());
}

}  // namespace
}  // namespace Kelvane
