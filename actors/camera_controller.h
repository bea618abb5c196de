#pragma once
// Places the one game camera so that a board of any size fills the screen's width: it keeps its
// downward pitch and stands back along -z at the height that shows the board plus a cell and a
// half of margin, looking at the board's centre. The scene must put the camera at its height
// before the controller is created, which measures the view there. Every framing measures the
// view again, on the screen as it is then (a window resized, a phone turned), and on a screen
// wider than it is tall also stands high enough for the board's depth to fit the view's height.
// One glide at a time: framing again stops a glide still under way where it stands. The scene has
// one controller, found through its engine:
//
//   CameraController::Of(engine).Init(levelCenter, levelSize, /*smothTransition*/ true);
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/tween/tween.h"

namespace Kelvane {
class Camera;
class Engine;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class CameraController : public Component {
public:
    // The margin around the board, in cells, across the wider of its two sides.
    static constexpr float kMarginCells = 1.5f;

    // The scene's controller: std::logic_error when it has none (Of), nullptr (Find).
    static CameraController& Of(Engine& engine);
    static CameraController* Find(Engine& engine);

    // Seconds of glide per world unit of distance.
    float oneUnitMoveTime = 0.1f;
    // The camera of the same object; taken at creation.
    Camera* cameraRef = nullptr;

    // Camera height per world unit of visible width; measured when the camera is created and
    // at every framing.
    float heightToWidthRelation = 1.0f;

    // Frames the board of `levelSize` cells around `levelCenter`: a glide over distance ×
    // oneUnitMoveTime seconds, or at once. Nothing happens when the camera already stands there.
    void Init(Vec3 levelCenter, GridCoord levelSize, bool smothTransition);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // heightToWidthRelation for the screen as it is now.
    void MeasureView();
    // The height at which `cells` (with the margin) along z fill no more than the view's height.
    float DepthFitHeight(float cells, float pitchDegrees) const;

    // The glide under way, if any.
    TweenHandle glide;
};

}  // namespace Kelvane::Dunmoor
