#pragma once
// Places the one game camera so that a board of any size fills the screen's width: it keeps its
// downward pitch and stands back along -z at the height that shows the board plus a cell and a
// half of margin, looking at the board's centre. The scene must put the camera at its height
// before the controller is created, which measures the view there.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Kelvane {
class Camera;
}

namespace Kelvane::Dunmoor {

class CameraController : public Component {
public:
    // The margin around the board, in cells, across the wider of its two sides.
    static constexpr float kMarginCells = 1.5f;

    static inline CameraController* instance = nullptr;

    // Seconds of glide per world unit of distance.
    float oneUnitMoveTime = 0.1f;
    // The camera of the same object; taken at creation.
    Camera* cameraRef = nullptr;

    // Camera height per world unit of visible width; measured when the camera is created.
    static inline float heightToWidthRelation = 1.0f;

    // Frames the board of `levelSize` cells around `levelCenter`: a glide over distance ×
    // oneUnitMoveTime seconds, or at once. Nothing happens when the camera already stands there.
    // Needs a controller (std::logic_error otherwise).
    static void Init(Vec3 levelCenter, GridCoord levelSize, bool smothTransition);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
