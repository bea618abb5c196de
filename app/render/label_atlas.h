#pragma once
// The atlas the interface's labels are drawn from, and which of its faces a label uses: shared by the
// renderer and by the tests that check what a label looks like without a GPU.
#include <optional>
#include <span>

#include "app/render/font_atlas.h"

namespace Kelvane::App {

// The atlas's scale for a canvas drawn at this many screen pixels per layout unit (0.5 on a 540-pixel-wide
// screen). Beyond 3x (a 1620-pixel-wide screen) the glyphs would outgrow the largest atlas texture.
float LabelAtlasScale(float canvasScaleFactor);

// Every face the labels use, at that scale. Empty when the font can't be read.
std::optional<FontAtlas> BakeLabelAtlas(std::span<const unsigned char> ttf, float scale);

// The face a label of this many screen pixels is drawn from.
int LabelFace(const FontAtlas& atlas, float pixels, bool distanceField);

// One glyph of a label: where it lands in screen pixels (y down) and where it lies in the atlas.
struct LabelGlyph {
    float x0, y0, x1, y1;
    float s0, t0, s1, t1;
};

// The glyph whose pen stands at (penX, baseline), in screen pixels with y down, drawn at scale of the face's
// size; penX moves past it. A coverage face's glyph is drawn with its pen on the nearest whole pixel, as a
// rasteriser sets text: placed between pixels, every edge would be filtered over two of them, and the
// one-pixel gaps of a small label (between the bowl and the stem of an "a") would fill in. The advance
// stays fractional, so that a line keeps its width. A distance-field glyph is edged at every pixel it
// covers, and stays where it is: a label that grows or moves does so smoothly.
LabelGlyph PlaceLabelGlyph(const FontAtlas& atlas, int face, char32_t codepoint, float scale, float& penX,
                           float baseline);

}  // namespace Kelvane::App
