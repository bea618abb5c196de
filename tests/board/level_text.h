#pragma once
// Levels drawn as text for tests. Rows are given top (highest z) first, one token per cell:
//   .  Movable   R  Rails   S  Static   E  Empty
//   G  Rails with a gold bar   X  Rails with a mine
// items is a copy of itemsShuffled.
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "level/level.h"

namespace Kelvane {
inline void PrintTo(const GridCoord& c, std::ostream* os) { *os << "(" << c.x << ", " << c.z << ")"; }
}  // namespace Kelvane

namespace Kelvane::Dunmoor::Testing {

inline Level MakeLevel(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish) {
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& row : rowsTopFirst) {
        std::istringstream in(row);
        std::vector<std::string> cells;
        for (std::string t; in >> t;) cells.push_back(t);
        tokens.push_back(cells);
    }
    const int32_t height = int32_t(tokens.size());
    const int32_t width = int32_t(tokens.front().size());
    Level level;
    level.size = {width, height};
    level.start = start;
    level.finish = finish;
    for (int32_t x = 0; x < width; ++x) {
        std::vector<int32_t> types, extras;
        for (int32_t z = 0; z < height; ++z) {
            const std::string& t = tokens[size_t(height - 1 - z)].at(size_t(x));
            int32_t type = 1, extra = 0;
            if (t == "R") type = 2;
            else if (t == "S") type = 3;
            else if (t == "E") type = 0;
            else if (t == "G") type = 2, extra = 1;
            else if (t == "X") type = 2, extra = 2;
            types.push_back(type);
            extras.push_back(extra);
        }
        level.itemsShuffled.emplace_back(types);
        level.extraProps.emplace_back(extras);
    }
    level.items = level.itemsShuffled;
    return level;
}

}  // namespace Kelvane::Dunmoor::Testing
