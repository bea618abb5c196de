#pragma once
// The content tools play by the game's own rules (rules/: the board model and its swipes) and call
// them by their names in the tools' namespace.
#include "rules/board_model.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Tools {

// The content tools play by the game's rules, and call them by their names.
using Dunmoor::BoardKey;
using Dunmoor::BoardKeyHash;
using Dunmoor::BoardModel;
using Dunmoor::kSwipeDirections;
using Dunmoor::LevelLayout;
using Dunmoor::MovesText;
using Dunmoor::Opposite;
using Dunmoor::ParseSwipeDirection;
using Dunmoor::StepOf;
using Dunmoor::SwipeDirection;

}  // namespace Kelvane::Tools
