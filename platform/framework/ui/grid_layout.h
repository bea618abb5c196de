#pragma once
// A grid layout: while enabled it places the active child rectangles of its object in rows
// of `columns` cells, from the top left, each cell `cellSize` with `spacing` between them.
// Disabled, it leaves the children where it put them.
//
// It arranges in every frame's update, because cells come and go by activation (a pool hands
// them out and takes them back) and that tells no one. A pass over cells that are already in
// place costs a few comparisons per cell: it allocates nothing, writes no transform and gives
// the layout no work.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Kelvane {

class GridLayout : public Component {
public:
    Vec2 cellSize{280.0f, 280.0f};
    Vec2 spacing{40.0f, 40.0f};
    int32_t columns = 3;
    float paddingLeft = 0.0f;
    float paddingTop = 0.0f;
    // Centre the rows in the rectangle's width (otherwise they start at the left padding).
    bool centerHorizontally = true;

    void Arrange();

protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
};

}  // namespace Kelvane
