#include "app/render/label_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Kelvane::App {
namespace {

// Glyph sizes at a 540-pixel-wide screen; a label takes the smallest face at least as large as it
// is drawn and is scaled down to its size, never up.
constexpr std::array<float, 4> kFaceSizes = {22.0f, 36.0f, 56.0f, 84.0f};
// The distance-field face, at the same scale: it is drawn larger and smaller than this without
// blurring, so one face serves every label that scales. Capped because its bake time and texels grow
// with the square of its size, and past this it is sharp enough at any size a phone shows.
constexpr float kDistanceFieldSize = 48.0f;
constexpr float kLargestDistanceField = 64.0f;

}  // namespace

float LabelAtlasScale(float canvasScaleFactor) { return std::clamp(canvasScaleFactor * 2.0f, 0.5f, 3.0f); }

std::optional<FontAtlas> BakeLabelAtlas(std::span<const unsigned char> ttf, float scale) {
    std::array<float, kFaceSizes.size()> sizes{};
    std::transform(kFaceSizes.begin(), kFaceSizes.end(), sizes.begin(), [scale](float s) { return s * scale; });
    return FontAtlas::Bake(ttf, sizes, std::min(kDistanceFieldSize * scale, kLargestDistanceField));
}

int LabelFace(const FontAtlas& atlas, float pixels, bool distanceField) { return atlas.FaceFor(pixels, distanceField); }

LabelGlyph PlaceLabelGlyph(const FontAtlas& atlas, int face, char32_t codepoint, float scale, float& penX,
                           float baseline) {
    float advance = 0.0f;
    const FontAtlas::Quad q = atlas.GlyphQuad(face, codepoint, advance, 0.0f);
    const bool snapped = !atlas.IsDistanceField(face);
    const float x = snapped ? std::floor(penX + 0.5f) : penX;
    const float y = snapped ? std::floor(baseline + 0.5f) : baseline;
    penX += advance * scale;
    return {x + q.x0 * scale, y + q.y0 * scale, x + q.x1 * scale, y + q.y1 * scale, q.s0, q.t0, q.s1, q.t1};
}

}  // namespace Kelvane::App
