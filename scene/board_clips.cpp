#include "scene/board_clips.h"

#include <vector>

#include "platform/engine/animator.h"

namespace Kelvane::Dunmoor {

namespace {

std::shared_ptr<const AnimationClip> SlideClip(const char* name, Vec3 step, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->duration = seconds;
    clip->positionOffset.keys = {{0.0f, Vec3(0.0f)}, {seconds, step}};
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

}  // namespace

std::shared_ptr<const AnimatorController> CellClips(float moveSeconds) {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("MoveLeft", SlideClip("MoveLeft", {-1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveRight", SlideClip("MoveRight", {1, 0, 0}, moveSeconds));
    controller->SetTriggerClip("MoveUp", SlideClip("MoveUp", {0, 0, 1}, moveSeconds));
    controller->SetTriggerClip("MoveDown", SlideClip("MoveDown", {0, 0, -1}, moveSeconds));
    controller->SetTriggerClip("Final", ScaleClip("Final", {{0.0f, Vec3(1.0f)}, {0.3f, Vec3(0.0f)}}));
    return controller;
}

std::shared_ptr<const AnimatorController> PieceClips() {
    auto controller = std::make_shared<AnimatorController>();
    controller->SetTriggerClip("Appear", ScaleClip("Appear", {{0.0f, Vec3(0.0f)}, {0.3f, Vec3(1.0f)}}));
    controller->SetTriggerClip("Hide", ScaleClip("Hide", {{0.0f, Vec3(1.0f)}, {0.3f, Vec3(0.0f)}}));
    controller->SetTriggerClip("Collect",
                               ScaleClip("Collect", {{0.0f, Vec3(1.0f)}, {0.15f, Vec3(1.3f)}, {0.3f, Vec3(0.0f)}}));
    controller->SetTriggerClip("Highlight",
                               ScaleClip("Highlight", {{0.0f, Vec3(1.0f)}, {0.2f, Vec3(1.25f)}, {0.4f, Vec3(1.0f)}}));
    return controller;
}

}  // namespace Kelvane::Dunmoor
