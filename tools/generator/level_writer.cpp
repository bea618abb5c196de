/*
 * Builds the JSON text of a level by appending to a single string, field by field in a fixed
 * order. LevelFileText writes the flags, the coordinates and the outer braces itself, and hands
 * each cell grid to Columns, so the commas between fields are split between the two. Nothing is
 * escaped, because the only strings written are fixed field names.
 */
#include "tools/generator/level_writer.h"

#include <string_view>
#include <vector>

namespace Kelvane::Tools {

namespace {

using Dunmoor::Level;

// Built piece by piece: g++ 12 warns falsely about "literal" + std::to_string(...) when optimising.
std::string Coord(GridCoord c) {
    std::string text = "{\"x\": ";
    text += std::to_string(c.x);
    text += ", \"z\": ";
    text += std::to_string(c.z);
    text += '}';
    return text;
}

// Ends with a comma after the closing bracket, so another field has to follow each call or the
// JSON is invalid.
void Columns(std::string& text, std::string_view name, const std::vector<Level::IntArray>& columns) {
    text += "  \"";
    text += name;
    text += "\": [\n";
    for (size_t x = 0; x < columns.size(); ++x) {
        text += "    {\"ints\": [";
        for (size_t z = 0; z < columns[x].ints.size(); ++z) {
            if (z > 0) text += ", ";
            text += std::to_string(columns[x].ints[z]);
        }
        text += x + 1 < columns.size() ? "]},\n" : "]}\n";
    }
    text += "  ],\n";
}

}  // namespace

std::string LevelFileText(const Level& level) {
    std::string text = "{\n";
    text += "  \"isLevelCorrect\": ";
    text += level.isLevelCorrect ? "true,\n" : "false,\n";
    text += "  \"needUpdateShuffle\": ";
    text += level.needUpdateShuffle ? "true,\n" : "false,\n";
    text += "  \"size\": ";
    text += Coord(level.size);
    text += ",\n";
    Columns(text, "items", level.items);
    Columns(text, "itemsShuffled", level.itemsShuffled);
    Columns(text, "extraProps", level.extraProps);
    text += "  \"start\": ";
    text += Coord(level.start);
    text += ",\n  \"finish\": ";
    text += Coord(level.finish);
    text += '\n';
    text += "}\n";
    return text;
}

}  // namespace Kelvane::Tools
