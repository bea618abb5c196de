#pragma once
// The scene's single objects around the board, built as an authored scene places them: the four
// ground strips, the game camera, the cart, the hint's arrow and flags, and the template of the
// path markers.
#include <array>
#include <string_view>

#include "platform/engine/math.h"

namespace Kelvane {
class Engine;
class SceneObject;
class Transform;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

struct BoardMaterials;

inline constexpr std::string_view kPathHighlightTemplate = "PathHighlight";

// Where the camera stands before it frames the first board: the height at which it measures its
// view, and a downward pitch that keeps the rows readable as they recede up the screen.
inline constexpr Vec3 kCameraStartPosition{0.0f, 10.0f, -4.0f};
inline constexpr float kCameraPitchDegrees = 65.0f;
inline constexpr float kCameraFieldOfView = 60.0f;

// The cart's riding speed, in world units per second: a cell in under a third of a second.
inline constexpr float kCartSpeed = 3.5f;

// Flat pieces one world unit square at scale 1 in the ground-strip material, under the board:
// top, bottom, right, left.
std::array<Transform*, 4> BuildGroundStrips(Engine& engine, const BoardMaterials& materials);

// "GameCamera": a Camera at kCameraStartPosition, pitched down by kCameraPitchDegrees. The
// camera's controller is added with the other controllers.
SceneObject& BuildGameCamera(Engine& engine);

// "Cart", tagged "Player": its animator (the cart clips), renderer and contact sphere. The
// player controller is added with the other controllers.
SceneObject& BuildCart(Engine& engine, const BoardMaterials& materials);

// The hint controller's pieces (board/hint_controller.h), each a renderer alone, hidden until the
// controller places it: "HintArrow" pointing along +x, "StartFlag" and "FinishFlag".
struct GuidePieces {
    SceneObject* arrow = nullptr;
    SceneObject* startFlag = nullptr;
    SceneObject* finishFlag = nullptr;
};
GuidePieces BuildGuidePieces(Engine& engine, const BoardMaterials& materials);

// Registers "PathHighlight": a marker tagged "PathHighlight" with its animator, renderer,
// contact sphere and PathHighlight. Not placed: markers are made where they are wanted.
const ObjectTemplate& RegisterPathMarker(Engine& engine, const BoardMaterials& materials);

}  // namespace Kelvane::Dunmoor
