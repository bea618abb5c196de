/*
 * Turns a board's size into a camera placement in two stages. Awake divides the camera's starting
 * height by the width it sees there, and Init scales that ratio by the board's wider side plus the
 * margin. Both the ratio and the instance are static, so callers reach Init without holding the
 * component, but Awake must have run first.
 */
#include "actors/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void CameraController::Awake() {
    instance = this;
    cameraRef = GetSceneObject().GetComponent<Camera>();
    if (!cameraRef) return;
    // The visible width at the camera's height, from the screen's corners projected that far ahead.
    const float height = GetTransform().Position().y;
    const Vec2 screen = cameraRef->PixelSize();
    const Vec3 lowerLeft = cameraRef->ScreenToWorldPoint(Vec3(0.0f, 0.0f, height));
    const Vec3 upperRight = cameraRef->ScreenToWorldPoint(Vec3(screen.x, screen.y, height));
    heightToWidthRelation = height / (upperRight.x - lowerLeft.x);
}

void CameraController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraController::Init(Vec3 levelCenter, GridCoord levelSize, bool smothTransition) {
    if (!instance) throw std::logic_error("there is no CameraController in the scene");
    Transform& camera = instance->GetTransform();
    const float cells = float(std::max(levelSize.x, levelSize.z));
    const float height = (cells + kMarginCells) * heightToWidthRelation;
    const float pitch = camera.EulerAngles().x;
    // Distance back per unit of height that keeps a centre at y 0 in the middle of the view: a
    // pitch of 45 gives 1, a pitch of 60 about 0.58, so a height of 10 stands 5.8 behind it.
    const float standBack = std::tan((90.0f - pitch) * kDegreesToRadians);
    const Vec3 target(levelCenter.x, height, levelCenter.z - height * standBack);

    const float distance = glm::distance(camera.Position(), target);
    if (distance == 0.0f) return;
    if (smothTransition)
        TweenService::Of(instance->GetEngine()).Move(camera, target, distance * instance->oneUnitMoveTime);
    else camera.SetPosition(target);
}

}  // namespace Kelvane::Dunmoor
