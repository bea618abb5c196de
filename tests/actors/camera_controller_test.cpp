#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "actor_fixtures.h"
#include "actors/camera_controller.h"
#include "platform/engine/camera.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane::Dunmoor {
namespace {

using Testing::ActorsTest;

// A 60° vertical view on the default 540 × 960 screen: the visible width at distance d is
// 2 d tan 30° × 540 / 960, so the height per unit of width is 1 / (2 tan 30° × 0.5625).
constexpr float kExpectedRelation = 1.539601f;

class CameraTest : public ActorsTest {
protected:
    CameraTest() {
        Engine::BuildScope build(engine);
        SceneObject& object = engine.CreateObject("Camera");
        object.GetTransform().SetPosition({0.0f, 10.0f, -5.0f});
        object.GetTransform().SetEulerAngles({60.0f, 0.0f, 0.0f});  // looking down at 60°
        object.AddComponent<Camera>().fieldOfView = 60.0f;
        controller = &object.AddComponent<CameraController>();
        build.Close();
    }

    Vec3 Position() const { return controller->GetTransform().Position(); }
    // Where the camera's line of sight meets the ground.
    Vec3 LookedAt() const {
        const Vec3 forward = controller->GetTransform().Forward();
        return Position() + forward * (-Position().y / forward.y);
    }

    CameraController* controller = nullptr;
};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, MeasuresTheHeightPerUnitOfVisibleWidthAtCreation) {
    EXPECT_EQ(CameraController::Find(engine), controller);
    EXPECT_NEAR(controller->heightToWidthRelation, kExpectedRelation, 1e-4f);
}

TEST_F(CameraTest, FramesTheBoardFromBehindLookingAtItsCentre) {
    CameraController::Of(engine).Init({1.5f, 0.0f, 2.5f}, {4, 6}, false);
    const float height = 7.5f * kExpectedRelation;  // six cells and the margin
    ExpectNear(Position(), {1.5f, height, 2.5f - height * std::tan(30.0f * 0.017453292f)});
    ExpectNear(LookedAt(), {1.5f, 0.0f, 2.5f});
    EXPECT_NEAR(controller->GetTransform().EulerAngles().x, 60.0f, 1e-3f);

    // On its side the board needs the same height.
    CameraController::Of(engine).Init({2.5f, 0.0f, 1.5f}, {6, 4}, false);
    EXPECT_NEAR(Position().y, height, 1e-4f);
    ExpectNear(LookedAt(), {2.5f, 0.0f, 1.5f});
}

TEST_F(CameraTest, FramingTheSameBoardAgainStartsNothing) {
    CameraController::Of(engine).Init({1.5f, 0.0f, 1.5f}, {4, 4}, false);
    const Vec3 placed = Position();
    CameraController::Of(engine).Init({1.5f, 0.0f, 1.5f}, {4, 4}, true);
    EXPECT_EQ(TweenService::Of(engine).ActiveCount(), 0u);
    Step(2, 0.05f);
    EXPECT_EQ(Position(), placed);
}

TEST_F(CameraTest, GlidesLinearlyAtATenthOfASecondPerUnit) {
    CameraController::Of(engine).Init({1.5f, 0.0f, 1.5f}, {4, 4}, false);
    const Vec3 from = Position();
    // The same board two cells to the right: two units away.
    CameraController::Of(engine).Init({3.5f, 0.0f, 1.5f}, {4, 4}, true);
    EXPECT_EQ(Position(), from);
    Step(2, 0.05f);
    ExpectNear(Position(), from + Vec3(1.0f, 0.0f, 0.0f));
    Step(1, 0.05f);
    ExpectNear(Position(), from + Vec3(1.5f, 0.0f, 0.0f));
    Step(1, 0.05f);
    ExpectNear(Position(), from + Vec3(2.0f, 0.0f, 0.0f), 1e-5f);
    EXPECT_EQ(TweenService::Of(engine).ActiveCount(), 0u);
}

TEST_F(CameraTest, FramingAgainDuringAGlideEndsFramingTheLastBoard) {
    // A glide to a board ten units to the right (1 s) is a quarter done when the first board is
    // framed again: at once (a reset to level 1) or by a glide of its own (a level choice).
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "glide" : "at once");
        CameraController::Of(engine).Init({1.5f, 0.0f, 1.5f}, {4, 4}, false);
        const Vec3 first = Position();
        CameraController::Of(engine).Init({11.5f, 0.0f, 1.5f}, {4, 4}, true);
        Step(5, 0.05f);
        ExpectNear(Position(), first + Vec3(2.5f, 0.0f, 0.0f));
        CameraController::Of(engine).Init({1.5f, 0.0f, 1.5f}, {4, 4}, smooth);
        Step(40, 0.05f);
        ExpectNear(Position(), first, 1e-5f);
        EXPECT_EQ(TweenService::Of(engine).ActiveCount(), 0u);
    }
}

TEST(CameraControllerTest, FramingWithoutACameraControllerIsAnError) {
    Engine engine;
    EXPECT_EQ(CameraController::Find(engine), nullptr);
    EXPECT_THROW(CameraController::Of(engine).Init(Vec3(0.0f), {4, 4}, false), std::logic_error);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
