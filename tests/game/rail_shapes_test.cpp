// The rail piece a tile shows for each set of rail neighbours.
#include <gtest/gtest.h>

#include "board/rail_shapes.h"

namespace Kelvane::Dunmoor {
namespace {

TEST(RailShapeTest, EachSetOfConnectionsShowsItsPieceTurnedToJoinThem) {
    // All sixteen combinations of the four flags are listed, so no set of neighbours goes
    // unchecked. A single neighbour gets the straight piece along its axis, just as an opposite
    // pair does.
    const struct {
        bool up, right, down, left;
        Rails shape;
        // Degrees, each quarter turn taking up to right: the turn joins up and right at 0, so
        // right and down at 90; Cross3 lacks left at 0, so up at 90.
        float rotation;
    } cases[] = {
        {false, false, false, false, Rails::Cross4, 0},  // an isolated tile
        {true, false, false, false, Rails::Straight, 0},  {false, false, true, false, Rails::Straight, 0},
        {false, true, false, false, Rails::Straight, 90}, {false, false, false, true, Rails::Straight, 90},
        {true, false, true, false, Rails::Straight, 0},   {false, true, false, true, Rails::Straight, 90},
        {true, true, false, false, Rails::Turn, 0},       {false, true, true, false, Rails::Turn, 90},
        {false, false, true, true, Rails::Turn, 180},     {true, false, false, true, Rails::Turn, 270},
        {false, true, true, true, Rails::Cross3, 90},     {true, false, true, true, Rails::Cross3, 180},
        {true, true, false, true, Rails::Cross3, 270},    {true, true, true, false, Rails::Cross3, 0},
        {true, true, true, true, Rails::Cross4, 0},
    };
    for (const auto& c : cases) {
        // Names the failing combination, since every row shares the same two expectations.
        SCOPED_TRACE(::testing::Message()
                     << "up " << c.up << " right " << c.right << " down " << c.down << " left " << c.left);
        const RailShape rail = RailShapeFor(c.up, c.right, c.down, c.left);
        EXPECT_EQ(rail.shape, c.shape);
        // Compared as a number, not as an angle: -90 would fail where 270 is listed.
        EXPECT_EQ(rail.rotation, c.rotation);
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
