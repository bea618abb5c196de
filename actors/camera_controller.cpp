#include "actors/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_instances.h"
#include "platform/engine/scene_object.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane::Dunmoor {

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

CameraController& CameraController::Of(Engine& engine) {
    return SceneInstances::Of(engine).Get<CameraController>("CameraController");
}

CameraController* CameraController::Find(Engine& engine) { return SceneInstances::Of(engine).Find<CameraController>(); }

void CameraController::Awake() {
    SceneInstances::Of(GetEngine()).Register(*this);
    cameraRef = GetSceneObject().GetComponent<Camera>();
    MeasureView();
}

void CameraController::MeasureView() {
    if (!cameraRef) return;
    if (!cameraRef->orthographic) {
        // The visible width at any distance d ahead is 2 d tan(half the horizontal view): the
        // same measure as the screen's corners projected there, without the rounding that
        // depends on where the camera stands, so that framing one board twice on one screen
        // lands on the same spot.
        const float halfWidth = std::tan(cameraRef->fieldOfView * 0.5f * kDegreesToRadians) * cameraRef->Aspect();
        if (halfWidth > 0.0f) heightToWidthRelation = 0.5f / halfWidth;
        return;
    }
    // The visible width at the camera's height, from the screen's corners projected that far ahead.
    const float height = GetTransform().Position().y;
    const Vec2 screen = cameraRef->PixelSize();
    const Vec3 lowerLeft = cameraRef->ScreenToWorldPoint(Vec3(0.0f, 0.0f, height));
    const Vec3 upperRight = cameraRef->ScreenToWorldPoint(Vec3(screen.x, screen.y, height));
    // A screen of no size (a window minimised) keeps the last measure.
    const float width = upperRight.x - lowerLeft.x;
    if (width > 0.0f) heightToWidthRelation = height / width;
}

void CameraController::OnDestroy() { SceneInstances::Of(GetEngine()).Unregister(*this); }

// Looking down at pitch p with half the vertical view v, from height h at the board's centre,
// the near edge of a depth D (D / 2 in front of the centre, towards the camera) stays in view
// while h >= D / 2 * sin p * sin(p + v) / sin v, and the far edge while
// h >= D / 2 * sin p * sin(p - v) / sin v. Sideways offsets change neither: the camera only
// pitches, so a point's height on the screen depends on its depth and height alone.
float CameraController::DepthFitHeight(float cells, float pitchDegrees) const {
    if (!cameraRef || cameraRef->orthographic) return 0.0f;
    const float p = pitchDegrees * kDegreesToRadians;
    const float v = cameraRef->fieldOfView * 0.5f * kDegreesToRadians;
    const float sinV = std::sin(v);
    if (sinV <= 0.0f) return 0.0f;
    return cells * 0.5f * std::sin(p) * std::max(std::sin(p + v), std::sin(p - v)) / sinV;
}

void CameraController::Init(Vec3 levelCenter, GridCoord levelSize, bool smothTransition) {
    // A glide still heading for the board framed before stops where it stands; left running it
    // would carry the camera past this framing to the previous board.
    if (glide.IsActive()) glide.Kill();
    MeasureView();
    Transform& camera = GetTransform();
    const float cells = float(std::max(levelSize.x, levelSize.z)) + kMarginCells;
    const float pitch = camera.EulerAngles().x;
    const float height = std::max(cells * heightToWidthRelation, DepthFitHeight(cells, pitch));
    const float standBack = std::tan((90.0f - pitch) * kDegreesToRadians);
    const Vec3 target(levelCenter.x, height, levelCenter.z - height * standBack);

    const float distance = glm::distance(camera.Position(), target);
    if (distance == 0.0f) return;
    if (smothTransition) glide = TweenService::Of(GetEngine()).Move(camera, target, distance * oneUnitMoveTime);
    else camera.SetPosition(target);
}

}  // namespace Kelvane::Dunmoor
