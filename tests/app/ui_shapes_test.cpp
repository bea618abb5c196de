/*
 * Checks which shape stands for a sprite, by passing a table of names straight to ShapeOfSprite
 * with no engine or drawing set up.
 */
#include <gtest/gtest.h>

#include "app/render/ui_shapes.h"

namespace Kelvane::App {
namespace {

TEST(UiShapesTest, SpritesAreDrawnAsTheirIconsAndAnyOtherNameAsAPlainRectangle) {
    struct Case {
        const char* sprite;
        UiShape shape;
    };
    // Names match exactly, case included: "coin" gives the coin, "Coin" falls back to a rectangle.
    // The "store" icon, the two store panels and the other "store_" names need separate rows
    // because they share a beginning but give three different shapes.
    const Case cases[] = {
        {"coin", UiShape::Coin},
        {"store", UiShape::Store},
        {"sound_on", UiShape::SoundOn},
        {"sound_off", UiShape::SoundOff},
        {"vibration_on", UiShape::VibrationOn},
        {"vibration_off", UiShape::VibrationOff},
        {"lock", UiShape::Lock},
        {"video", UiShape::Video},
        {"close", UiShape::Close},
        {"selection_outline", UiShape::Outline},
        {"fade_bottom", UiShape::FadeBottom},
        // The store's cell and badge are panels; every other "store_" sprite is a skin's picture.
        {"store_cell", UiShape::Rectangle},
        {"store_badge", UiShape::Rectangle},
        {"store_meadow", UiShape::Thumbnail},
        {"store_locked", UiShape::Thumbnail},
        {"", UiShape::Rectangle},
        {"Coin", UiShape::Rectangle},
        {"a_sprite_nobody_drew", UiShape::Rectangle},
    };
    for (const Case& c : cases) EXPECT_EQ(ShapeOfSprite(c.sprite), c.shape) << c.sprite;
}

}  // namespace
}  // namespace Kelvane::App
