#pragma once
// The encodings of a board cell, shared by the level files, the cells, the rail pieces and the
// route search. The extra property and road type are reached as CellBehaviour::ExtraProperty and
// CellBehaviour::RoadType; they are declared here so that code without the engine (level files,
// tools) can read them.
#include <array>
#include <cstdint>
#include <string_view>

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

// The values' names, by value, as the level files' messages, the validator and the tools write them.
inline constexpr std::array<std::string_view, 4> kCellTypeNames = {"Empty", "Movable", "Rails", "Static"};
inline constexpr std::array<std::string_view, 3> kExtraPropertyNames = {"Normal", "Gold", "Mine"};
// What a message calls the piece that stands on a cell of each extra property.
inline constexpr std::array<std::string_view, 3> kExtraPropertyPieces = {"nothing", "a gold bar", "a mine"};

static_assert(kCellTypeNames[size_t(CellType::Rails)] == "Rails" &&
                  kCellTypeNames[size_t(CellType::Static)] == "Static",
              "the names are in the order of the values");
static_assert(kExtraPropertyNames[size_t(CellExtraProperty::Mine)] == "Mine" &&
                  kExtraPropertyPieces[size_t(CellExtraProperty::Gold)] == "a gold bar",
              "the names are in the order of the values");

// "Rails"; "?" for a value outside the enum, which a level file may hold.
constexpr std::string_view CellTypeName(CellType type) {
    return IsCellType(int32_t(type)) ? kCellTypeNames[size_t(type)] : "?";
}
constexpr std::string_view ExtraPropertyName(CellExtraProperty extra) {
    return IsExtraProperty(int32_t(extra)) ? kExtraPropertyNames[size_t(extra)] : "?";
}
// "a gold bar", "a mine".
constexpr std::string_view ExtraPropertyPiece(CellExtraProperty extra) {
    return IsExtraProperty(int32_t(extra)) ? kExtraPropertyPieces[size_t(extra)] : "?";
}

}  // namespace Kelvane::Dunmoor
