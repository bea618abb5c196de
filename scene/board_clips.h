#pragma once
// The animation clips of the board's pieces, one controller per kind of piece, shared by every
// animator built from the same template.
//
// A cell's move clips ("MoveLeft", "MoveRight", "MoveUp", "MoveDown") slide it one cell in
// `moveSeconds` and end with the OnMovementComplete event; "Final" shrinks the tile away.
// A piece's "Appear" grows it in, "Hide" shrinks it away, "Collect" and "Highlight" pulse it.
#include <memory>

namespace Kelvane {
class AnimatorController;
}

namespace Kelvane::Dunmoor {

std::shared_ptr<const AnimatorController> CellClips(float moveSeconds);
std::shared_ptr<const AnimatorController> PieceClips();

}  // namespace Kelvane::Dunmoor
