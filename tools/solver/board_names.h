#pragma once
// The content tools play by the game's own rules (rules/: the board model, its swipes and the
// fewest-moves solver the game's hints search with too) and call them by their names in the
// tools' namespace.
#include "rules/board_model.h"
#include "rules/solver.h"
#include "rules/state_table.h"
#include "rules/swipe_direction.h"

namespace Kelvane::Tools {

// The content tools play by the game's rules, and call them by their names.
using Dunmoor::BoardKey;
using Dunmoor::BoardKeyHash;
using Dunmoor::BoardModel;
using Dunmoor::kDefaultStateLimit;
using Dunmoor::kSwipeDirections;
using Dunmoor::LevelLayout;
using Dunmoor::MovesText;
using Dunmoor::Opposite;
using Dunmoor::ParseSwipeDirection;
using Dunmoor::Solution;
using Dunmoor::Solve;
using Dunmoor::StateTable;
using Dunmoor::StepOf;
using Dunmoor::SwipeDirection;

}  // namespace Kelvane::Tools
