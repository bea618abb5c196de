/*
 * Checks frame-based input, key names, renderer colours and camera projection against a real
 * Engine. Input takes one path: a test fills a PointerFrame, hands it to Feed and calls Step
 * before it reads anything, so the life of a press is measured in steps. The camera test uses the
 * same path to give the engine its screen size.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"

namespace Kelvane {
namespace {

TEST(PointerInput, EdgesLastOneFrameAndTouchesBecomeStationary) {
    Engine engine;
    PointerFrame f;
    f.primaryPressed = f.primaryHeld = true;
    f.mousePosition = {100, 200};
    f.touchCount = 1;
    f.touches[0] = {0, TouchPhase::Began, {100, 200}};
    engine.Input().Feed(f);
    engine.Step(0.016f);
    const PointerInput& in = engine.Input();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_FALSE(in.GetMouseButtonDown(1));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // A step without a new Feed drops the press edge but keeps the held state, and turns the Began
    // touch into a Stationary one.
    engine.Step(0.016f);  // nothing new fed
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    f.primaryPressed = f.primaryHeld = false;
    f.primaryReleased = true;
    f.touches[0].phase = TouchPhase::Ended;
    engine.Input().Feed(f);
    engine.Step(0.016f);
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    // The Ended touch counts for the step that delivers it; one step later it is gone, which
    // brings the count to 0.
    engine.Step(0.016f);
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(PointerInput, AKeyPressLastsOneFrame) {
    Engine engine;
    PointerFrame f;
    f.keysPressed.Add(Key::Escape);
    engine.Input().Feed(f);
    engine.Step(0.016f);
    EXPECT_TRUE(engine.Input().GetKeyDown(Key::Escape));
    EXPECT_FALSE(engine.Input().GetKeyDown(Key::Enter));
    engine.Step(0.016f);  // nothing new fed
    EXPECT_FALSE(engine.Input().GetKeyDown(Key::Escape));
}

TEST(Keys, NamesAreTheBrowsersAndLettersMatchInEitherCase) {
    for (const KeyNameEntry& entry : kKeyNames) {
        EXPECT_EQ(KeyFromName(entry.name), entry.key) << entry.name;
        EXPECT_EQ(NameOf(entry.key), entry.name);
    }
    EXPECT_EQ(KeyFromName("W"), Key::W);
    EXPECT_EQ(KeyFromName("R"), Key::R);
    // A name without a key gives nullopt, not the closest match.
    for (const char* other : {"Shift", "Tab", "F5", "x", "Left", "", "1", " "})
        EXPECT_EQ(KeyFromName(other), std::nullopt) << other;
}

TEST(Renderer, OverridesNeverChangeTheSharedMaterial) {
    Engine engine;
    auto path = engine.Rendering().CreateMaterial("path", Color::FromHex(0xC8A060));
    Renderer& a = AddRenderer(engine.CreateObject("a"), "tile", path);
    Renderer& b = AddRenderer(engine.CreateObject("b"), "tile", path);
    MaterialPropertyBlock fade;
    // The alpha of 0.5 in the override is enough to make this renderer transparent, while b and
    // the shared material stay opaque.
    fade.SetColor(kMainColorProperty, Color{1, 1, 1, 0.5f});
    a.SetPropertyBlock(fade);
    EXPECT_EQ(a.EffectiveColor().a, 0.5f);
    EXPECT_TRUE(a.IsTransparent());
    EXPECT_EQ(b.EffectiveColor(), path->color);
    EXPECT_EQ(path->color.a, 1.0f);
    path->color = Color::FromHex(0x000000);  // a shared change reaches every user
    EXPECT_EQ(b.EffectiveColor(), path->color);
}

TEST(Camera, ScreenAndWorldProjectionsInvertEachOther) {
    Engine engine;
    PointerFrame f;
    f.screenSize = {540, 960};
    engine.Input().Feed(f);
    engine.Step(0.016f);
    SceneObject& o = engine.CreateObject("camera");
    o.GetTransform().SetPosition({2, 10, -4});
    o.GetTransform().LookAt({2, 0, 3});
    Camera& cam = o.AddComponent<Camera>();
    const Vec3 screen = cam.WorldToScreenPoint({2, 0, 3});
    EXPECT_NEAR(screen.x, 270.0f, 0.5f);  // the point looked at is the screen centre
    EXPECT_NEAR(screen.y, 480.0f, 0.5f);
    // The third component is a depth, not a pixel position: the 8 given here must come back as
    // back.z.
    const Vec3 world = cam.ScreenToWorldPoint({100, 700, 8});
    const Vec3 back = cam.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, 100, 0.05f);
    EXPECT_NEAR(back.y, 700, 0.05f);
    EXPECT_NEAR(back.z, 8, 1e-3f);
    cam.renderTarget = engine.Rendering().CreateRenderTarget(256, 128, true);
    // With a render target the aspect comes from the target, 256 / 128 = 2, and no longer from the
    // 540 by 960 screen.
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.0f);
}

}  // namespace
}  // namespace Kelvane
