#pragma once
// The board's templates, as an authored scene holds them: one per kind of pooled piece, each
// named after the pool that is made from it. Built once per scene; every piece of a kind is a
// copy of the same template with the same shared materials and clips.
#include <string_view>

#include "platform/engine/object_template.h"

namespace Kelvane::Dunmoor {

struct BoardMaterials;

inline constexpr std::string_view kCellPool = "Cell";
inline constexpr std::string_view kGoldItemPool = "GoldItem";
inline constexpr std::string_view kMineObjectPool = "MineObject";
inline constexpr std::string_view kRailsPool = "RailsBehaviour";
// The default environment's scenery; an environment skin replaces this pool with its own.
inline constexpr std::string_view kSceneryPool = "Scenery";

struct BoardTemplates {
    // Animator (the cell clips) and CellBehaviour on the root; a "Tile" child with the renderer;
    // a "Rails" child: the cell's own rail piece, which slides with it.
    ObjectTemplate cell;
    ObjectTemplate goldItem;    // animator (the piece clips), renderer, GoldItemBehaviour
    ObjectTemplate mineObject;  // animator (the piece clips), renderer, MineBehaviour
    // The rail piece of the lead-in and lead-out tracks, built as the cell's "Rails" child is:
    // animator (the piece clips), RailsBehaviour, one hidden child per rail shape.
    ObjectTemplate rails;
    ObjectTemplate scenery;  // a renderer only

    static BoardTemplates Make(const BoardMaterials& materials, float moveSeconds = 0.25f);
};

}  // namespace Kelvane::Dunmoor
