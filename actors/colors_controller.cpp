/*
 * Fades the board by rewriting the colours of shared materials, one step per frame. The static
 * entry points look up the controller, then start a routine on it that mixes the live skin's
 * ground colour with its path and static colours. Both routines share one shape: a timed loop,
 * then a final write of the end colours. The controller and a live skin must exist before either
 * fade starts.
 */
#include "actors/colors_controller.h"

#include <algorithm>
#include <stdexcept>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"

namespace Kelvane::Dunmoor {

namespace {

// The skin is looked up at each call and not kept, so a replaced skin takes effect at the next
// colour read, even in the middle of a fade.
const EnvironmentSkinBehavior& LiveSkin() {
    const EnvironmentSkinBehavior* skin = LevelController::EnvironmentSkin();
    if (!skin) throw std::logic_error("there is no environment skin to take the board's colours from");
    return *skin;
}

// Each channel, alpha included, from `a` at 0 to `b` at 1.
Color Blend(const Color& a, const Color& b, float t) {
    // t is not clamped here; callers pass the 0 to 1 result of Progress. A channel going from 0.2
    // to 0.6 is 0.3 at t 0.25.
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

void ColorsController::Awake() { instance = this; }

void ColorsController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

ColorsController& ColorsController::Instance() {
    if (!instance) throw std::logic_error("there is no ColorsController in the scene");
    return *instance;
}

Color ColorsController::GroundColor() { return LiveSkin().GroundColor(); }
Color ColorsController::PathColor() { return LiveSkin().PathColor(); }
Color ColorsController::StaticColor() { return LiveSkin().StaticColor(); }

void ColorsController::AppearingAnimation(float time, Callback onComplete) {
    ColorsController& colors = Instance();
    const Color ground = GroundColor();
    Paint(colors.invisibleCellMaterial, WithAlpha(ground, 0.0f));
    Paint(colors.staticCellMaterial, ground);
    Paint(colors.pathCellMaterial, ground);
    // The ground is painted only here, since neither routine writes it: it keeps this colour until
    // the next appearing fade.
    Paint(colors.groundMaterial, ground);
    colors.StartRoutine(colors.AppearingRoutine(time, std::move(onComplete)));
}

void ColorsController::HideAnimation(float time) {
    ColorsController& colors = Instance();
    colors.StartRoutine(colors.HideRoutine(time));
}

// Both fades step by the frame's game time and end on the exact colours, whatever the frame times.
Routine ColorsController::AppearingRoutine(float time, Callback onComplete) {
    const Clock& clock = GetEngine().GetClock();
    float timer = 0.0f;
    // A time of 0 still makes one pass, with t at 1; a negative time skips the loop.
    while (timer <= time) {
        const float t = Progress(timer, time);
        const Color ground = GroundColor();
        Paint(pathCellMaterial, Blend(ground, PathColor(), t));
        Paint(staticCellMaterial, Blend(ground, StaticColor(), t));
        Paint(invisibleCellMaterial, WithAlpha(ground, 1.0f - t));
        timer += clock.DeltaTime();
        co_await NextFrame{};
    }
    // The loop seldom lands on the end: with a time of 1 and frames of 0.3 its last step has t
    // 0.9, and the timer then reads 1.2.
    Paint(pathCellMaterial, PathColor());
    Paint(staticCellMaterial, StaticColor());
    Paint(invisibleCellMaterial, WithAlpha(GroundColor(), 0.0f));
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
