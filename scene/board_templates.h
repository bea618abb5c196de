#pragma once
// The board's templates, as an authored scene holds them: one per kind of pooled piece, each
// named after the pool that is made from it. Built once per scene; every piece of a kind is a
// copy of the same template with the same shared materials and clips. (A Static cell's scenery
// comes from the live environment skin's own pool: scene/environment_skins.h.)
#include <memory>
#include <string_view>

#include "platform/engine/object_template.h"
#include "scene/board_clips.h"

namespace Kelvane {
class AnimatorController;
class SceneObject;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

class RailsBehaviour;
struct BoardMaterials;

inline constexpr std::string_view kCellPool = "Cell";
inline constexpr std::string_view kGoldItemPool = "GoldItem";
inline constexpr std::string_view kMineObjectPool = "MineObject";
inline constexpr std::string_view kRailsPool = "RailsBehaviour";

struct BoardTemplates {
    // Animator (the cell clips) and CellBehaviour on the root; a "Tile" child with the renderer;
    // a "Rails" child: the cell's own rail piece, which slides with it.
    ObjectTemplate cell;
    // Animator (the piece clips), renderer, a trigger sphere the cart touches, GoldItemBehaviour.
    ObjectTemplate goldItem;
    // Animator (the environment clips: hidden until its delayed "Appear"), renderer, MineBehaviour.
    ObjectTemplate mineObject;
    // The rail piece of the lead-in and lead-out tracks, built as the cell's "Rails" child is:
    // animator (the piece clips), RailsBehaviour, one hidden child per rail shape, each a steel
    // rail with its wooden sleepers under it.
    ObjectTemplate rails;

    static BoardTemplates Make(const BoardMaterials& materials, float moveSeconds = kDefaultMoveSeconds);
};

// Fills `root` as a rail piece (see BoardTemplates::rails).
RailsBehaviour& BuildRailPiece(SceneObject& root, const std::shared_ptr<const AnimatorController>& clips,
                               const BoardMaterials& materials);

}  // namespace Kelvane::Dunmoor
