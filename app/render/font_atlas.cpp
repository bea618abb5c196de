#include "app/render/font_atlas.h"

#include <array>

#include "platform/framework/save/utf8.h"

namespace Kelvane::App {
namespace {

constexpr int kAsciiGlyphCount = static_cast<int>(kLastAsciiGlyph - kFirstAsciiGlyph + 1);
constexpr int kExtraGlyphCount = static_cast<int>(std::size(kExtraGlyphs));
constexpr int kMaxAtlasSide = 4096;
// Room round each glyph for the labels' blurred shadows to spread into.
constexpr int kPadding = 4;
// Horizontal oversampling keeps small labels sharp when their x is not a whole pixel.
constexpr unsigned kHorizontalOversample = 2;

}  // namespace

char32_t NextLabelCodepoint(std::string_view text, std::size_t& pos) {
    char32_t codepoint = 0;
    const std::size_t length = DecodeUtf8CodePoint(text, pos, codepoint);
    pos += length == 0 ? 1 : length;
    return length == 0 ? kReplacementCharacter : codepoint;
}

std::optional<FontAtlas> FontAtlas::Bake(std::span<const unsigned char> ttf, std::span<const float> pixelSizes) {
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

        std::vector<stbtt_pack_range> ranges;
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
        stbtt_PackSetOversampling(&context, kHorizontalOversample, 1);
        const int packed =
            stbtt_PackFontRanges(&context, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
        stbtt_PackEnd(&context);
        if (packed != 0) return atlas;
    }
    return std::nullopt;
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
