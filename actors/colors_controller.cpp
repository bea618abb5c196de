/*
 * Fades the board by writing colours into materials that the drawn cells share. Both fades start a
 * routine that turns elapsed game time into a share from 0 to 1, blends the live skin's colours by
 * it and waits for the next frame. The skin is looked up again at every step, so it must stay live
 * until the last write: once it is withdrawn, the next step throws. The appearing fade also paints
 * its starting colours at once, before its routine is started.
 */
#include "actors/colors_controller.h"

#include <algorithm>
#include <stdexcept>

#include "actors/environment_skin_behavior.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/scene_instances.h"

namespace Kelvane::Dunmoor {

namespace {

const EnvironmentSkinBehavior& LiveSkin(Engine& engine) {
    const EnvironmentSkinBehavior* skin = EnvironmentSkinBehavior::Live(engine);
    if (!skin) throw std::logic_error("there is no environment skin to take the board's colours from");
    return *skin;
}

// Each channel, alpha included, from `a` at 0 to `b` at 1.
Color Blend(const Color& a, const Color& b, float t) {
    // Does not clamp t itself: callers pass Progress, which keeps it within 0 and 1. A channel
    // going from 0.2 to 0.6 is 0.3 at t = 0.25.
    return {a.r + t * (b.r - a.r), a.g + t * (b.g - a.g), a.b + t * (b.b - a.b), a.a + t * (b.a - a.a)};
}

Color WithAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

// How far a fade of `time` seconds is after `timer` seconds, 0 to 1; a fade of no length is done.
float Progress(float timer, float time) { return time > 0.0f ? std::clamp(timer / time, 0.0f, 1.0f) : 1.0f; }

void Paint(const std::shared_ptr<Material>& material, const Color& color) {
    if (material) material->color = color;
}

}  // namespace

ColorsController& ColorsController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<ColorsController>("ColorsController");
}

ColorsController* ColorsController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<ColorsController>(); }

void ColorsController::Awake() { SceneInstances::Of(GetEngine()).Register(*this); }

void ColorsController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

Color ColorsController::GroundColor() const { return LiveSkin(GetEngine()).GroundColor(); }
Color ColorsController::PathColor() const { return LiveSkin(GetEngine()).PathColor(); }
Color ColorsController::StaticColor() const { return LiveSkin(GetEngine()).StaticColor(); }

void ColorsController::AppearingAnimation(float time, Callback onComplete) {
    const Color ground = GroundColor();
    Paint(invisibleCellMaterial, WithAlpha(ground, 0.0f));
    Paint(staticCellMaterial, ground);
    Paint(pathCellMaterial, ground);
    // The ground itself is written only here; neither routine touches it, so it keeps this colour
    // through both fades.
    Paint(groundMaterial, ground);
    StartRoutine(AppearingRoutine(time, std::move(onComplete)));
}

void ColorsController::HideAnimation(float time) { StartRoutine(HideRoutine(time)); }

// Both fades step by the frame's game time and end on the exact colours, whatever the frame times.
Routine ColorsController::AppearingRoutine(float time, Callback onComplete) {
    const Clock& clock = GetEngine().GetClock();
    float timer = 0.0f;
    // With a time of 0.2 and frames of 0.08 the steps run at shares 0, 0.4 and 0.8, then 0.24
    // leaves the loop; without the writes after it the colours would stop at 0.8.
    while (timer <= time) {
        const float t = Progress(timer, time);
        const Color ground = GroundColor();
        Paint(pathCellMaterial, Blend(ground, PathColor(), t));
        Paint(staticCellMaterial, Blend(ground, StaticColor(), t));
        Paint(invisibleCellMaterial, WithAlpha(ground, 1.0f - t));
        timer += clock.DeltaTime();
        co_await NextFrame{};
    }
    Paint(pathCellMaterial, PathColor());
    Paint(staticCellMaterial, StaticColor());
    Paint(invisibleCellMaterial, WithAlpha(GroundColor(), 0.0f));
    // Called after the final writes, so the callback finds the finished colours.
    if (onComplete) onComplete();
}

Routine ColorsController::HideRoutine(float time) {
    const Clock& clock = GetEngine().GetClock();
    float timer = 0.0f;
    while (timer <= time) {
        const float t = Progress(timer, time);
        const Color ground = GroundColor();
        Paint(pathCellMaterial, Blend(PathColor(), ground, t));
        Paint(staticCellMaterial, Blend(StaticColor(), ground, t));
        // Alpha rises here where the appearing fade lowers it: a quarter of the way through it is
        // 0.25, there 0.75.
        Paint(invisibleCellMaterial, WithAlpha(ground, t));
        timer += clock.DeltaTime();
        co_await NextFrame{};
    }
    const Color ground = GroundColor();
    Paint(pathCellMaterial, ground);
    Paint(staticCellMaterial, ground);
    Paint(invisibleCellMaterial, WithAlpha(ground, 1.0f));
}

}  // namespace Kelvane::Dunmoor
