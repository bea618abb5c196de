#pragma once
// Levels drawn as text for tests and benchmarks. Rows are given top (highest z) first, one token
// per cell, separated by blanks ("R E G") or written together ("REG"):
//   .  Movable   R  Rails   S  Static   E  Empty
//   G  Rails with a gold bar   X  Rails with a mine
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/level.h"
#include "level/level_file.h"

namespace Kelvane {
inline void PrintTo(const GridCoord& c, std::ostream* os) { *os << "(" << c.x << ", " << c.z << ")"; }
}  // namespace Kelvane

namespace Kelvane::Dunmoor::Testing {

namespace LevelText {

inline std::vector<std::vector<char>> Tokens(const std::vector<std::string>& rowsTopFirst) {
    std::vector<std::vector<char>> rows;
    for (const std::string& row : rowsTopFirst) {
        rows.emplace_back();
        std::istringstream in(row);
        for (std::string token; in >> token;)
            for (char c : token) rows.back().push_back(c);
    }
    return rows;
}

inline int32_t TypeOf(char token) { return token == 'E' ? 0 : token == '.' ? 1 : token == 'S' ? 3 : 2; }
inline int32_t ExtraOf(char token) { return token == 'G' ? 1 : token == 'X' ? 2 : 0; }

// One array per column, bottom row first, as the level files keep them.
inline std::vector<Level::IntArray> Columns(const std::vector<std::string>& rowsTopFirst, int32_t (*value)(char)) {
    const std::vector<std::vector<char>> rows = Tokens(rowsTopFirst);
    std::vector<Level::IntArray> columns(rows.front().size());
    for (size_t x = 0; x < columns.size(); ++x)
        for (size_t z = 0; z < rows.size(); ++z) columns[x].ints.push_back(value(rows[rows.size() - 1 - z].at(x)));
    return columns;
}

}  // namespace LevelText

// The level record as drawn, unchecked (boards the game would refuse are fine here): `items`, the
// solved layout, is `solvedRowsTopFirst`, or the board the player receives when none is given.
inline Level MakeLevel(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish,
                       const std::vector<std::string>& solvedRowsTopFirst = {}) {
    Level level;
    level.itemsShuffled = LevelText::Columns(rowsTopFirst, LevelText::TypeOf);
    level.extraProps = LevelText::Columns(rowsTopFirst, LevelText::ExtraOf);
    level.items = solvedRowsTopFirst.empty() ? level.itemsShuffled
                                             : LevelText::Columns(solvedRowsTopFirst, LevelText::TypeOf);
    level.size = {int32_t(level.itemsShuffled.size()), int32_t(level.itemsShuffled.front().ints.size())};
    level.start = start;
    level.finish = finish;
    return level;
}

// The same level through the level file reader, so it is one the game could ship (a board the
// reader refuses throws its LevelFileError).
inline Level TextLevel(const std::vector<std::string>& rowsTopFirst, GridCoord start, GridCoord finish,
                       const std::vector<std::string>& solvedRowsTopFirst = {}) {
    const Level level = MakeLevel(rowsTopFirst, start, finish, solvedRowsTopFirst);
    const auto columns = [](const std::vector<Level::IntArray>& arrays) {
        nlohmann::json json = nlohmann::json::array();
        for (const Level::IntArray& column : arrays) json.push_back({{"ints", column.ints}});
        return json;
    };
    const auto coord = [](GridCoord c) { return nlohmann::json{{"x", c.x}, {"z", c.z}}; };
    const nlohmann::json file = {{"isLevelCorrect", true},       {"needUpdateShuffle", false},
                                 {"size", coord(level.size)},    {"items", columns(level.items)},
                                 {"itemsShuffled", columns(level.itemsShuffled)},
                                 {"extraProps", columns(level.extraProps)},
                                 {"start", coord(start)},         {"finish", coord(finish)}};
    return ParseLevel(file.dump(), "test level");
}

}  // namespace Kelvane::Dunmoor::Testing
