#pragma once
// What an interface picture is drawn as. Icons are drawn in code by the interface shader (signed
// distances, so they stay sharp at every size and pixel density); a sprite nobody drew is a plain
// rounded rectangle of its colour, so a new sprite name still shows its place.
#include <cstdint>
#include <string_view>

namespace Kelvane::App {

enum class UiShape : int32_t {
    Rectangle = 0,    // rounded rectangle of the colour
    Button = 1,       // a raised, rounded button face with a darker lip under it
    Glyph = 2,        // a glyph from the font atlas
    GlyphShadow = 3,  // the same glyph blurred, for the labels' soft shadow
    Shadow = 4,       // a soft drop shadow under a raised element
    Outline = 5,      // a rounded ring
    Coin = 6,
    Store = 7,
    SoundOn = 8,
    SoundOff = 9,
    VibrationOn = 10,
    VibrationOff = 11,
    Lock = 12,
    Video = 13,
    Close = 14,
    FadeBottom = 15,  // opaque at the bottom, clear at the top
    Thumbnail = 16,   // a skin's little landscape in three colours
    Texture = 17,     // an off-screen image (a preview camera's)
    Play = 18,
    Vignette = 19,              // the screen's corners darkened a little, over the scene and under the pages
    DistanceGlyph = 20,         // a glyph of the atlas's distance-field face, edged at any scale
    DistanceGlyphShadow = 21,   // the same glyph's soft shadow, from the distance outside its edge
    GlyphOutline = 22,          // a glyph grown by a few texels: a solid edge round a label's letters
    DistanceGlyphOutline = 23,  // the same from the distance-field face
    Star = 24,                  // a five-pointed star, filled: a star earned
    StarEmpty = 25,             // the same star's outline over a faint fill: a star still to earn
};

// The shape a sprite name is drawn as (the skins' thumbnails are Thumbnail, named "store_<skin>").
UiShape ShapeOfSprite(std::string_view sprite);

}  // namespace Kelvane::App
