#pragma once
// Random boards for the tools' tests: any mix of plain, rails and static tiles around one hole,
// gold bars and two mines on rails tiles, start anywhere on the bottom row and finish anywhere
// on the top row, whatever stands there (a finish on the hole or on a plain tile included).
#include <cstdint>
#include <vector>

#include "level/cell_types.h"
#include "level/level.h"
#include "platform/engine/random.h"

namespace Kelvane::Tools::Testing {

struct RandomLevelShape {
    int32_t minWidth = 2, maxWidth = 4;    // inclusive
    int32_t minHeight = 2, maxHeight = 5;  // inclusive, at least 2 so that start and finish differ
    float minRailShare = 0.35f, maxRailShare = 0.85f;
    float staticShare = 0.1f;
    int32_t maxGold = 3;
    float mineChance = 0.35f;
    float railsAtTheEnds = 0.8f;  // the chance that the start and the finish each hold a rails tile
};

inline Dunmoor::Level RandomLevel(Random& random, const RandomLevelShape& shape = {}) {
    using Dunmoor::CellExtraProperty;
    using Dunmoor::CellType;
    const int32_t width = random.Range(shape.minWidth, shape.maxWidth + 1);
    const int32_t height = random.Range(shape.minHeight, shape.maxHeight + 1);
    const float railShare = random.Range(shape.minRailShare, shape.maxRailShare);
    const GridCoord hole{random.Range(0, width), random.Range(0, height)};

    Dunmoor::Level level;
    level.size = {width, height};
    std::vector<GridCoord> rails;
    for (int32_t x = 0; x < width; ++x) {
        std::vector<int32_t> types;
        for (int32_t z = 0; z < height; ++z) {
            CellType type = random.Value() < railShare           ? CellType::Rails
                            : random.Value() < shape.staticShare ? CellType::Static
                                                                 : CellType::Movable;
            if (GridCoord{x, z} == hole) type = CellType::Empty;
            if (type == CellType::Rails) rails.push_back({x, z});
            types.push_back(int32_t(type));
        }
        level.itemsShuffled.emplace_back(types);
        level.extraProps.emplace_back(std::vector<int32_t>(size_t(height), 0));
    }
    const auto mark = [&](CellExtraProperty extra) {
        if (rails.empty()) return;
        const size_t pick = size_t(random.Range(0, int32_t(rails.size())));
        const GridCoord c = rails[pick];
        rails.erase(rails.begin() + std::ptrdiff_t(pick));
        level.extraProps[size_t(c.x)].ints[size_t(c.z)] = int32_t(extra);
    };
    const int32_t gold = random.Range(0, shape.maxGold + 1);
    for (int32_t i = 0; i < gold; ++i) mark(CellExtraProperty::Gold);
    if (random.Value() < shape.mineChance && rails.size() >= 2) {
        mark(CellExtraProperty::Mine);
        mark(CellExtraProperty::Mine);
    }
    level.start = {random.Range(0, width), 0};
    level.finish = {random.Range(0, width), height - 1};
    for (GridCoord end : {level.start, level.finish}) {
        int32_t& type = level.itemsShuffled[size_t(end.x)].ints[size_t(end.z)];
        if (type != int32_t(CellType::Empty) && random.Value() < shape.railsAtTheEnds) type = int32_t(CellType::Rails);
    }
    level.items = level.itemsShuffled;
    return level;
}

}  // namespace Kelvane::Tools::Testing
