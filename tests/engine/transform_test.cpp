/*
 * Checks transform results against positions and angles worked out by hand: the direction of
 * turns, conversion between world and local space, reparenting and aiming. Parent and child are
 * linked, so the tests change one and read the other. Comparisons allow a small error, because
 * rotations in floating point seldom land on exact values.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace Kelvane {
namespace {

// The tolerance applies to each axis separately, not to the distance between the points.
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, QuarterTurnAboutTheVerticalMapsUpToRight) {
    // Board axes: up is +z, right is +x. +90 degrees: up->right, right->down, down->left.
    const Quat q = QuatFromEuler({0, 90, 0});
    ExpectNear(q * Vec3(0, 0, 1), Vec3(1, 0, 0));
    ExpectNear(q * Vec3(1, 0, 0), Vec3(0, 0, -1));
    ExpectNear(q * Vec3(0, 0, -1), Vec3(-1, 0, 0));
    // Angles are in degrees and must come back as given, so 270 may not return as -90. The
    // tolerance is looser because the trip through a quaternion loses some precision.
    for (Vec3 e : {Vec3(0, 270, 0), Vec3(30, 45, 10), Vec3(350, 10, 200)}) {
        ExpectNear(EulerFromQuat(QuatFromEuler(e)), e, 1e-2f);
    }
}

TEST(Transform, WorldAndLocalRoundTripsThroughARotatedScaledParent) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({3, 1, -2});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale(Vec3(2));
    SceneObject& child = engine.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    ExpectNear(child.GetTransform().Position(), {3, 1, -4});  // +x turned to -z, doubled
    child.GetTransform().SetPosition({5, 1, -2});
    // The world offset from the parent is (2, 0, 0). Undoing the quarter turn gives (0, 0, 2), and
    // undoing the scale of 2 gives (0, 0, 1).
    ExpectNear(child.GetTransform().LocalPosition(), {0, 0, 1});
    ExpectNear(parent.GetTransform().InverseTransformPoint(parent.GetTransform().TransformPoint({0.3f, 2, 7})), {0.3f, 2, 7});
    ExpectNear(child.GetTransform().EulerAngles(), {0, 90, 0});
    ExpectNear(child.GetTransform().LossyScale(), Vec3(2));
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPlacement) {
    Engine engine;
    SceneObject& cell = engine.CreateObject("cell");
    cell.GetTransform().SetPosition({4, 0, 2});
    cell.GetTransform().SetEulerAngles({0, 180, 0});
    SceneObject& rails = engine.CreateObject("rails");
    rails.GetTransform().SetPosition({4, 0.1f, 2});

    rails.SetParent(&cell, /*worldPositionStays=*/true);
    ExpectNear(rails.GetTransform().Position(), {4, 0.1f, 2});
    ExpectNear(rails.GetTransform().LocalPosition(), {0, 0.1f, 0});
    // The world rotation stays at zero under a parent turned by 180 degrees, so the local rotation
    // has to take up the difference.
    ExpectNear(rails.GetTransform().EulerAngles(), {0, 0, 0});
    cell.GetTransform().SetPosition({5, 0, 2});  // the child moves with its tile
    ExpectNear(rails.GetTransform().Position(), {5, 0.1f, 2});

    rails.SetParent(nullptr, true);
    ExpectNear(rails.GetTransform().Position(), {5, 0.1f, 2});
    rails.GetTransform().SetLocalPosition({1, 0, 0});
    rails.SetParent(&cell, /*worldPositionStays=*/false);  // local kept: lands beside the tile
    // The cell is at (5, 0, 2) and turned by 180 degrees, so local (1, 0, 0) points to world -x
    // and lands on x = 4.
    ExpectNear(rails.GetTransform().Position(), {4, 0, 2});
    EXPECT_EQ(cell.ChildCount(), 1u);
    cell.SetParent(&rails);  // would make a cycle: refused
    EXPECT_EQ(cell.Parent(), nullptr);
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
    Engine engine;
    SceneObject& cart = engine.CreateObject("cart");
    cart.GetTransform().SetPosition({1, 0, 1});
    cart.GetTransform().LookAt({1, 0, 3});
    ExpectNear(cart.GetTransform().Forward(), {0, 0, 1});
    // The target is a point, not a direction: from (1, 0, 1) it lies along +x, which is a turn of
    // 90 degrees from +z.
    cart.GetTransform().LookAt({3, 0, 1});
    ExpectNear(cart.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(cart.GetTransform().EulerAngles(), {0, 90, 0});
}

}  // namespace
}  // namespace Kelvane
