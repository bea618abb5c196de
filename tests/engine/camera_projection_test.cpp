// The camera keeps the world's handedness on screen: world +x is to the right, forward (+z) is
// up the screen for a camera that looks down on the board, and a face wound clockwise as seen
// from the camera stays clockwise on screen, the winding a front end draws as the front face.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

constexpr Vec2 kScreen{540.0f, 960.0f};
constexpr Vec2 kCentre = kScreen * 0.5f;

struct Placement {
    std::string name;
    Vec3 position;
    Vec3 target;
    Vec3 up;
    bool orthographic;
};

// Cameras that look down on the board from the player's side, as the game's do.
const std::vector<Placement>& Placements() {
    static const std::vector<Placement> placements = {
        {"straight_down", {0, 10, 0}, {0, 0, 0}, {0, 0, 1}, false},
        {"straight_down_orthographic", {0, 10, 0}, {0, 0, 0}, {0, 0, 1}, true},
        {"pitched", {0, 8, -6}, {0, 0, 0}, {0, 1, 0}, false},
        {"pitched_off_centre", {3, 9, -2}, {3, 0, 4}, {0, 1, 0}, false},
    };
    return placements;
}

class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() {
        PointerFrame frame;
        frame.screenSize = kScreen;
        engine.Input().Feed(frame);
        engine.Step(0.016f);
    }

    Camera& Place(const Placement& p) {
        SceneObject& o = engine.CreateObject(p.name);
        o.GetTransform().SetPosition(p.position);
        o.GetTransform().LookAt(p.target, p.up);
        Camera& camera = o.AddComponent<Camera>();
        camera.orthographic = p.orthographic;
        return camera;
    }

    Engine engine;
};

// Twice the signed area in pixels with y up: negative for a clockwise triangle.
float SignedArea2(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); }

TEST_F(CameraProjection, WorldRightIsScreenRightAndForwardIsScreenUp) {
    for (const Placement& p : Placements()) {
        SCOPED_TRACE(p.name);
        Camera& camera = Place(p);
        const Vec3 centre = camera.WorldToScreenPoint(p.target);
        EXPECT_NEAR(centre.x, kCentre.x, 0.5f);
        EXPECT_NEAR(centre.y, kCentre.y, 0.5f);
        const Vec3 right = camera.WorldToScreenPoint(p.target + Vec3(1, 0, 0));
        EXPECT_GT(right.x, kCentre.x + 10.0f);
        EXPECT_NEAR(right.y, kCentre.y, 0.5f);
        const Vec3 forward = camera.WorldToScreenPoint(p.target + Vec3(0, 0, 1));
        EXPECT_GT(forward.y, kCentre.y + 10.0f);
        EXPECT_NEAR(forward.x, kCentre.x, 0.5f);
    }
}

TEST_F(CameraProjection, FacesWoundClockwiseSeenFromTheCameraStayClockwiseOnScreen) {
    // Seen from above with +x to the right and +z away from the player: top, lower right,
    // lower left is a clockwise turn.
    const Vec3 top{0, 0, 1}, lowerRight{1, 0, -1}, lowerLeft{-1, 0, -1};
    for (const Placement& p : Placements()) {
        SCOPED_TRACE(p.name);
        Camera& camera = Place(p);
        const auto onScreen = [&](Vec3 v) { return Vec2(camera.WorldToScreenPoint(p.target + v)); };
        const float area = SignedArea2(onScreen(top), onScreen(lowerRight), onScreen(lowerLeft));
        EXPECT_LT(area, -100.0f);
        EXPECT_EQ(area < 0.0f ? Winding::Clockwise : Winding::CounterClockwise, kFrontFaceWinding);
    }
}

TEST_F(CameraProjection, RaysThroughKnownPixelsHitTheGroundUnderThem) {
    // A camera 10 units above the origin: the vertical half-angle of a 60 degree view is 30
    // degrees, so the top edge sees 10 tan 30 forward and the right edge that times the aspect.
    const float up = 10.0f * std::tan(glm::radians(30.0f));
    const float aspect = kScreen.x / kScreen.y;
    struct Case {
        size_t placement;
        Vec2 pixel;
        Vec3 ground;
    };
    const Case cases[] = {
        {0, {kScreen.x, kCentre.y}, {up * aspect, 0, 0}},
        {0, {kCentre.x, kScreen.y}, {0, 0, up}},
        {0, {0, 0}, {-up * aspect, 0, -up}},
        {1, {kScreen.x, kCentre.y}, {5.0f * aspect, 0, 0}},  // orthographic size 5: half the height
        {1, {kCentre.x, 0}, {0, 0, -5.0f}},
        {1, {kScreen.x * 0.75f, kScreen.y * 0.75f}, {2.5f * aspect, 0, 2.5f}},
        {2, kCentre, {0, 0, 0}},
        {3, kCentre, {3, 0, 4}},
    };
    for (const Case& c : cases) {
        const Placement& p = Placements()[c.placement];
        SCOPED_TRACE(p.name + " at " + std::to_string(c.pixel.x) + "," + std::to_string(c.pixel.y));
        Camera& camera = Place(p);
        const Camera::Ray ray = camera.ScreenPointToRay(c.pixel);
        ASSERT_LT(ray.direction.y, 0.0f);
        const Vec3 hit = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
        EXPECT_NEAR(hit.x, c.ground.x, 1e-3f);
        EXPECT_NEAR(hit.z, c.ground.z, 1e-3f);
        // And the ground point projects back onto the same pixel.
        const Vec3 back = camera.WorldToScreenPoint(c.ground);
        EXPECT_NEAR(back.x, c.pixel.x, 0.05f);
        EXPECT_NEAR(back.y, c.pixel.y, 0.05f);
    }
}

}  // namespace
}  // namespace Kelvane
