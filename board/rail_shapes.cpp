#include "board/rail_shapes.h"

#include <array>
#include <cstddef>

namespace Kelvane::Dunmoor {

namespace {

// By connections: bit 0 up, bit 1 right, bit 2 down, bit 3 left.
constexpr std::array<RailShape, 16> kShapes{{
    {Rails::Cross4, 0.0f},     // none
    {Rails::Straight, 0.0f},   // up
    {Rails::Straight, 90.0f},  // right
    {Rails::Turn, 0.0f},       // up, right
    {Rails::Straight, 0.0f},   // down
    {Rails::Straight, 0.0f},   // up, down
    {Rails::Turn, 90.0f},      // right, down
    {Rails::Cross3, 0.0f},     // all but left
    {Rails::Straight, 90.0f},  // left
    {Rails::Turn, 270.0f},     // left, up
    {Rails::Straight, 90.0f},  // left, right
    {Rails::Cross3, 270.0f},   // all but down
    {Rails::Turn, 180.0f},     // down, left
    {Rails::Cross3, 180.0f},   // all but right
    {Rails::Cross3, 90.0f},    // all but up
    {Rails::Cross4, 0.0f},     // all
}};

}  // namespace

RailShape RailShapeFor(bool up, bool right, bool down, bool left) {
    const size_t connections = size_t(up) | size_t(right) << 1 | size_t(down) << 2 | size_t(left) << 3;
    return kShapes[connections];
}

}  // namespace Kelvane::Dunmoor
