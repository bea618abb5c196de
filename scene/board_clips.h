#pragma once
// The animation clips of the scene's pieces, one controller per kind of piece, shared by every
// animator built from the same template. Durations are the scene's authored values.
//
// Cells: "MoveLeft", "MoveRight", "MoveUp", "MoveDown" slide the tile one cell in `moveSeconds`
// and end with the OnMovementComplete event; "Final" bumps the tile once.
// Rails and gold bars: "Appear" pops the piece in, "Hide" shrinks it away; "Collect" and
// "Highlight" pulse a gold bar.
// Mines and scenery: they wait, shrunk to nothing, for their delayed "Appear" (the entry pose),
// then pop in; "Hide" shrinks them away.
// The cart: "EnterMine" shrinks it into the mine mouth as it rolls in, "ExitMine" grows it back
// out of the other. Only the scale is animated, because the cart's position and heading belong
// to its rides.
// Path markers: "ToLowPosition" lowers the marker onto the tile.
#include <memory>

namespace Kelvane {
class AnimatorController;
}

namespace Kelvane::Dunmoor {

inline constexpr float kDefaultMoveSeconds = 0.15f;

std::shared_ptr<const AnimatorController> CellClips(float moveSeconds = kDefaultMoveSeconds);
std::shared_ptr<const AnimatorController> PieceClips();
std::shared_ptr<const AnimatorController> EnvironmentClips();
std::shared_ptr<const AnimatorController> CartClips();
std::shared_ptr<const AnimatorController> PathMarkerClips();

}  // namespace Kelvane::Dunmoor
