#pragma once
// The trace one walk leaves on a node it reached.
#include "pathfinder/path_direction.h"

namespace Pathfinder {

class Path;
class StationaryPoint;

struct PathLink {
    StationaryPoint* point = nullptr;            // the origin of the walk
    PathDirection direction = PathDirection::None;  // back towards the node the walk came from; None through the tunnel
    Path* path = nullptr;                        // the path that arrived
};

}  // namespace Pathfinder
