#include "scene/board_clips.h"

#include <vector>

#include "platform/engine/animator.h"

namespace Kelvane::Dunmoor {

namespace {

std::shared_ptr<const AnimationClip> SlideClip(const char* name, Vec3 step, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = seconds;
    // Eased out by hand: fast off the mark, settling into the hole.
    clip->positionOffset.keys = {{0.0f, Vec3(0.0f)}, {seconds * 0.5f, step * 0.75f}, {seconds, step}};
    clip->events = {{seconds, "OnMovementComplete"}};
    return clip;
}

std::shared_ptr<const AnimationClip> ScaleClip(const char* name, std::vector<Keyframe> scale) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = scale.back().time;
    clip->scale.keys = std::move(scale);
    return clip;
}

std::shared_ptr<const AnimationClip> PopIn(const char* name) {
    return ScaleClip(name, {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(1.12f)}, {0.3f, Vec3(1.0f)}});
}

std::shared_ptr<const AnimationClip> ShrinkAway(const char* name) {
    return ScaleClip(name, {{0.0f, Vec3(1.0f)}, {0.08f, Vec3(1.1f)}, {0.3f, Vec3(0.0f)}});
}

}  // namespace

std::shared_ptr<const AnimatorController> CellClips(float moveSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("MoveLeft", SlideClip("MoveLeft", {-1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveRight", SlideClip("MoveRight", {1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveUp", SlideClip("MoveUp", {0, 0, 1}, moveSeconds));
    controller->SetTriggerClip("MoveDown", SlideClip("MoveDown", {0, 0, -1}, moveSeconds));
    // A last bump, and the tile stays: the board then fades into the ground under the route's
    // rails (its children), which the cart rides before they hide.
    controller->SetTriggerClip(
        "Final", ScaleClip("Final", {{0.0f, Vec3(1.0f)}, {0.1f, Vec3(1.06f, 1.0f, 1.06f)}, {0.3f, Vec3(1.0f)}}));
    return controller;
}

std::shared_ptr<const AnimatorController> PieceClips() {
    auto controller = std::make_shared<AnimatorController>();
    // A pooled piece comes back at full size: a gold bar last seen shrinking away on the cart
    // ("Collect") must stand on its next cell, and a rail piece's "Appear" starts from here.
    controller->SetEntryClip(ScaleClip("Rest", {{0.0f, Vec3(1.0f)}}));
    controller->SetTriggerClip("Appear", PopIn("Appear"));
    controller->SetTriggerClip("Hide", ShrinkAway("Hide"));
    controller->SetTriggerClip("Collect",
                               ScaleClip("Collect", {{0.0f, Vec3(1.0f)}, {0.15f, Vec3(1.3f)}, {0.3f, Vec3(0.0f)}}));
    controller->SetTriggerClip("Highlight",
                               ScaleClip("Highlight", {{0.0f, Vec3(1.0f)}, {0.2f, Vec3(1.25f)}, {0.4f, Vec3(1.0f)}}));
    return controller;
}

std::shared_ptr<const AnimatorController> EnvironmentClips() {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetEntryClip(ScaleClip("Waiting", {{0.0f, Vec3(0.0f)}}));
    controller->SetTriggerClip("Appear", PopIn("Appear"));
    controller->SetTriggerClip("Hide", ShrinkAway("Hide"));
    return controller;
}

std::shared_ptr<const AnimatorController> CartClips() {
    auto controller = std::make_shared<AnimatorController>();
    // The step into the mine takes about a quarter of a second at the cart's speed: the cart
    // keeps its size for most of it and is gone as it reaches the mouth.
    controller->SetTriggerClip("EnterMine",
                               ScaleClip("EnterMine", {{0.0f, Vec3(1.0f)}, {0.18f, Vec3(0.9f)}, {0.3f, Vec3(0.0f)}}));
    // Out of the other mine within the wait before it sets off again.
    controller->SetTriggerClip("ExitMine",
                               ScaleClip("ExitMine", {{0.0f, Vec3(0.0f)}, {0.22f, Vec3(1.05f)}, {0.3f, Vec3(1.0f)}}));
    return controller;
}

std::shared_ptr<const AnimatorController> PathMarkerClips() {
    auto controller = std::make_shared<AnimatorController>();
    auto lower = std::make_shared<AnimationClip>();
    lower->name = "ToLowPosition";
    lower->duration = 0.2f;
    lower->positionOffset.keys = {{0.0f, Vec3(0.0f)}, {0.2f, Vec3(0.0f, -0.08f, 0.0f)}};
    controller->SetTriggerClip("ToLowPosition", std::move(lower));
    return controller;
}

}  // namespace Kelvane::Dunmoor
