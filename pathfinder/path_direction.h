#pragma once
#include <cstdint>

namespace Pathfinder {

// A step from a cell to one of its four neighbours; Up is towards the finish row.
enum class PathDirection : int32_t { None = 0, Left = 1, Right = 2, Up = 3, Down = 4 };

}  // namespace Pathfinder
