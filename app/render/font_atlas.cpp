#include "app/render/font_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <stb/stb_rect_pack.h>

#include "app/render/distance_field.h"
#include "platform/framework/save/utf8.h"

namespace Kelvane::App {
namespace {

constexpr int kAsciiGlyphCount = static_cast<int>(kLastAsciiGlyph - kFirstAsciiGlyph + 1);
constexpr int kExtraGlyphCount = static_cast<int>(std::size(kExtraGlyphs));
constexpr int kMaxAtlasSide = 4096;
// Room round each glyph for the labels' blurred shadows to spread into.
constexpr int kPadding = 4;
// Horizontal oversampling keeps small labels sharp when their x is not a whole pixel. Larger faces
// go without: a fraction of a pixel does not show on them, and oversampled they would double the
// texture's width.
constexpr unsigned kHorizontalOversample = 2;
constexpr float kOversampledBelow = 40.0f;
// A distance-field glyph's texels run from 0.5 on its edge to 0 (outside) and 1 (inside) over this
// share of the face's size: room for a soft shadow outside the letters, and for the thin strokes of a
// large face to keep their inside at any scale.
constexpr float kDistanceSpreadPerPixel = 1.0f / 8.0f;
// Empty texels between two distance-field glyphs, so that linear filtering never blends neighbours.
constexpr int kDistanceGap = 1;

// The code points every face bakes, in the order of a face's tables: ASCII, then the extras.
std::array<char32_t, kAsciiGlyphCount + kExtraGlyphCount> BakedCodepoints() {
    std::array<char32_t, kAsciiGlyphCount + kExtraGlyphCount> codepoints{};
    for (int i = 0; i < kAsciiGlyphCount; ++i) codepoints[std::size_t(i)] = kFirstAsciiGlyph + char32_t(i);
    for (int i = 0; i < kExtraGlyphCount; ++i) codepoints[std::size_t(kAsciiGlyphCount + i)] = kExtraGlyphs[i];
    return codepoints;
}

}  // namespace

char32_t NextLabelCodepoint(std::string_view text, std::size_t& pos) {
    char32_t codepoint = 0;
    const std::size_t length = DecodeUtf8CodePoint(text, pos, codepoint);
    pos += length == 0 ? 1 : length;
    return length == 0 ? kReplacementCharacter : codepoint;
}

std::optional<FontAtlas> FontAtlas::Bake(std::span<const unsigned char> ttf, std::span<const float> pixelSizes,
                                         float distanceFieldSize) {
    // stb_truetype trusts the tables it reads: fine for the font we ship, not for fonts from elsewhere.
    // Only the header is checked here, so that a wrong file is refused instead of read at offset -1.
    constexpr size_t kFontHeaderBytes = 12;
    if (ttf.size() < kFontHeaderBytes || pixelSizes.empty()) return std::nullopt;
    const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    stbtt_fontinfo info;
    if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) return std::nullopt;
    for (const float size : pixelSizes) {
        if (!(size > 0.0f)) return std::nullopt;
    }
    if (!(distanceFieldSize >= 0.0f)) return std::nullopt;
    std::array<int, kExtraGlyphCount> extraCodepoints{};
    for (int i = 0; i < kExtraGlyphCount; ++i)
        extraCodepoints[static_cast<std::size_t>(i)] = static_cast<int>(kExtraGlyphs[i]);

    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    for (int side = 256; side <= kMaxAtlasSide; side *= 2) {
        FontAtlas atlas;
        atlas.width_ = side;
        atlas.height_ = side;
        atlas.pixels_.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
        atlas.faces_.resize(pixelSizes.size());

        std::vector<stbtt_pack_range> oversampled, plain;
        for (std::size_t i = 0; i < pixelSizes.size(); ++i) {
            Face& face = atlas.faces_[i];
            face.pixelSize = pixelSizes[i];
            face.ascent = static_cast<float>(ascent) * stbtt_ScaleForMappingEmToPixels(&info, face.pixelSize);
            face.ascii.resize(kAsciiGlyphCount);
            face.extras.resize(kExtraGlyphCount);
            stbtt_pack_range asciiRange{};
            asciiRange.font_size = STBTT_POINT_SIZE(face.pixelSize);
            asciiRange.first_unicode_codepoint_in_range = static_cast<int>(kFirstAsciiGlyph);
            asciiRange.num_chars = kAsciiGlyphCount;
            asciiRange.chardata_for_range = face.ascii.data();
            std::vector<stbtt_pack_range>& ranges = face.pixelSize < kOversampledBelow ? oversampled : plain;
            ranges.push_back(asciiRange);
            stbtt_pack_range extraRange{};
            extraRange.font_size = STBTT_POINT_SIZE(face.pixelSize);
            extraRange.array_of_unicode_codepoints = extraCodepoints.data();
            extraRange.num_chars = kExtraGlyphCount;
            extraRange.chardata_for_range = face.extras.data();
            ranges.push_back(extraRange);
        }

        stbtt_pack_context context;
        if (stbtt_PackBegin(&context, atlas.pixels_.data(), side, side, 0, kPadding, nullptr) == 0) return std::nullopt;
        bool packed = true;
        for (auto [ranges, oversample] : {std::pair{&oversampled, kHorizontalOversample}, std::pair{&plain, 1u}}) {
            if (ranges->empty() || !packed) continue;
            stbtt_PackSetOversampling(&context, oversample, 1);
            packed =
                stbtt_PackFontRanges(&context, ttf.data(), 0, ranges->data(), static_cast<int>(ranges->size())) != 0;
        }
        stbtt_PackEnd(&context);
        if (!packed) continue;
        atlas.TrimUnusedRows();
        // Without room for it the labels that would use it fall back to the coverage faces: blurrier
        // while they scale, but drawn.
        if (distanceFieldSize > 0.0f) atlas.AppendDistanceField(info, distanceFieldSize, float(ascent));
        return atlas;
    }
    return std::nullopt;
}

// The coverage faces fill the square from the top: the texture ends below their lowest glyph, its
// padding kept (the labels' shadows sample into it).
void FontAtlas::TrimUnusedRows() {
    int bottom = 0;
    for (const Face& face : faces_) {
        for (const auto* table : {&face.ascii, &face.extras})
            for (const stbtt_packedchar& c : *table) bottom = std::max(bottom, int(c.y1));
    }
    height_ = std::min(height_, bottom + kPadding);
    pixels_.resize(std::size_t(width_) * std::size_t(height_));
}

// The distance-field glyphs go below the coverage faces, as wide as they are, in rows as tall as needed.
bool FontAtlas::AppendDistanceField(const stbtt_fontinfo& info, float pixelSize, float ascent) {
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    const int spread = std::max(2, int(std::lround(pixelSize * kDistanceSpreadPerPixel)));

    struct Bitmap {
        std::vector<unsigned char> field;
        int width = 0, height = 0, xoff = 0, yoff = 0;
        float advance = 0.0f;
    };
    const auto codepoints = BakedCodepoints();
    std::vector<Bitmap> bitmaps(codepoints.size());
    std::vector<stbrp_rect> rects(codepoints.size());
    std::vector<unsigned char> coverage;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        Bitmap& b = bitmaps[i];
        const int glyph = stbtt_FindGlyphIndex(&info, int(codepoints[i]));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
        b.advance = float(advance) * scale;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        // A glyph with no outline (the space) only advances.
        if (x1 > x0 && y1 > y0) {
            b.width = x1 - x0 + 2 * spread;
            b.height = y1 - y0 + 2 * spread;
            b.xoff = x0 - spread;
            b.yoff = y0 - spread;
            coverage.assign(std::size_t(b.width) * std::size_t(b.height), 0);
            stbtt_MakeGlyphBitmap(&info, &coverage[std::size_t(spread) * std::size_t(b.width) + std::size_t(spread)],
                                  x1 - x0, y1 - y0, b.width, scale, scale, glyph);
            b.field = DistanceFieldFromCoverage(coverage, b.width, b.height, float(spread));
        }
        rects[i].id = int(i);
        rects[i].w = b.width > 0 ? b.width + kDistanceGap : 0;
        rects[i].h = b.height > 0 ? b.height + kDistanceGap : 0;
    }

    const int top = height_;
    const int room = kMaxAtlasSide - top;
    if (room <= 0) return false;
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width_));
    stbrp_context packer;
    stbrp_init_target(&packer, width_, room, nodes.data(), int(nodes.size()));
    if (stbrp_pack_rects(&packer, rects.data(), int(rects.size())) == 0) return false;
    int used = 0;
    for (const stbrp_rect& r : rects) used = std::max(used, r.y + r.h);

    height_ = top + used;
    pixels_.resize(std::size_t(width_) * std::size_t(height_), 0);
    Face face;
    face.pixelSize = pixelSize;
    face.ascent = ascent * scale;
    face.distanceField = true;
    face.ascii.resize(kAsciiGlyphCount);
    face.extras.resize(kExtraGlyphCount);
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const stbrp_rect& r = rects[i];
        const int y0 = top + r.y;
        for (int row = 0; row < b.height; ++row) {
            std::memcpy(&pixels_[std::size_t(y0 + row) * std::size_t(width_) + std::size_t(r.x)],
                        &b.field[std::size_t(row) * std::size_t(b.width)], std::size_t(b.width));
        }
        stbtt_packedchar& c = i < std::size_t(kAsciiGlyphCount) ? face.ascii[i] : face.extras[i - kAsciiGlyphCount];
        c.x0 = static_cast<unsigned short>(r.x);
        c.y0 = static_cast<unsigned short>(y0);
        c.x1 = static_cast<unsigned short>(r.x + b.width);
        c.y1 = static_cast<unsigned short>(y0 + b.height);
        c.xoff = float(b.xoff);
        c.yoff = float(b.yoff);
        c.xoff2 = float(b.xoff + b.width);
        c.yoff2 = float(b.yoff + b.height);
        c.xadvance = b.advance;
    }
    faces_.push_back(std::move(face));
    distanceFieldSpread_ = float(spread);
    return true;
}

int FontAtlas::FaceFor(float pixels, bool distanceField) const {
    const int distance = DistanceFieldFace();
    if (distanceField && distance >= 0) return distance;
    // A face 2% smaller is as good as one of the size: one pixel in fifty is not seen.
    const float needed = pixels * 0.98f;
    int fitting = -1, largest = -1;
    for (int f = 0; f < FaceCount(); ++f) {
        if (f == distance) continue;
        if (largest < 0 || PixelSize(f) > PixelSize(largest)) largest = f;
        if (PixelSize(f) >= needed && (fitting < 0 || PixelSize(f) < PixelSize(fitting))) fitting = f;
    }
    return fitting >= 0 ? fitting : largest;
}

int FontAtlas::DistanceFieldFace() const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i].distanceField) return int(i);
    return -1;
}

FontAtlas::GlyphRef FontAtlas::Find(const Face& face, char32_t codepoint) {
    if (codepoint >= kFirstAsciiGlyph && codepoint <= kLastAsciiGlyph) {
        return {face.ascii.data(), static_cast<int>(codepoint - kFirstAsciiGlyph)};
    }
    for (int i = 0; i < kExtraGlyphCount; ++i) {
        if (kExtraGlyphs[i] == codepoint) return {face.extras.data(), i};
    }
    return {};
}

FontAtlas::Quad FontAtlas::GlyphQuad(int face, char32_t codepoint, float& x, float baseline) const {
    const Face& f = faces_.at(static_cast<std::size_t>(face));
    GlyphRef glyph = Find(f, codepoint);
    if (glyph.table == nullptr) glyph = Find(f, kReplacementCharacter);
    float y = baseline;
    stbtt_aligned_quad q;
    stbtt_GetPackedQuad(glyph.table, width_, height_, glyph.index, &x, &y, &q, 0);
    return {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1};
}

float FontAtlas::MeasureWidth(int face, std::string_view utf8) const {
    float x = 0.0f;
    for (std::size_t pos = 0; pos < utf8.size();) GlyphQuad(face, NextLabelCodepoint(utf8, pos), x, 0.0f);
    return x;
}

}  // namespace Kelvane::App
