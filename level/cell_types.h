#pragma once
// The encodings of a board cell, shared by the level files, the cells, the rail pieces and the
// route search. The extra property and road type are reached as CellBehaviour::ExtraProperty and
// CellBehaviour::RoadType; they are declared here so that code without the engine (level files,
// tools) can read them.
#include <cstdint>

namespace Kelvane::Dunmoor {

enum class CellType : int32_t {
    Empty = 0,    // the hole, drawn invisible
    Movable = 1,  // plain tile
    Rails = 2,    // tile with rails; the route runs over these only
    Static = 3,   // ground with scenery, never moves
};

// A rail piece's shape.
enum class Rails : int32_t { None = 0, Cross3 = 1, Cross4 = 2, Straight = 3, Turn = 4 };

enum class CellExtraProperty : int32_t { Normal = 0, Gold = 1, Mine = 2 };

// Declared for cells; rail shapes use Rails.
enum class CellRoadType : int32_t { Straight = 0, Turn = 1, Cross3 = 2, Cross4 = 3 };

constexpr bool IsCellType(int32_t value) { return value >= 0 && value <= 3; }
constexpr bool IsExtraProperty(int32_t value) { return value >= 0 && value <= 2; }

}  // namespace Kelvane::Dunmoor
