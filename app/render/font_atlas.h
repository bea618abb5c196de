#pragma once
// A single-channel texture holding one font's glyphs at a few pixel sizes ("faces"), baked on the CPU with
// stb_truetype. Coverage faces are sharpest at the size they were baked at and are drawn at it or a little
// below. One optional distance-field face, below them in the same texture, stores each texel's distance to
// the glyph's edge instead: it stays crisp at any scale, for labels that grow, shrink or pulse. The GL side
// only uploads Pixels() and draws the quads it gives.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <stb/stb_truetype.h>

namespace Kelvane::App {

// The glyphs every face carries: printable ASCII plus the few symbols labels use. The web build ships a
// font subset made of exactly these code points (app/CMakeLists.txt, DUNMOOR_FONT_UNICODES): keep both lists equal.
inline constexpr char32_t kFirstAsciiGlyph = 0x20;
inline constexpr char32_t kLastAsciiGlyph = 0x7E;
inline constexpr char32_t kExtraGlyphs[] = {0x00B7 /* · */, 0x00D7 /* × */, 0x2014 /* — */, 0x2026 /* … */};
// Drawn for a code point the atlas lacks, and for each byte of a label that starts no well-formed
// UTF-8 sequence: our labels are authored by us, so bad bytes only need to show, never to be read past.
inline constexpr char32_t kReplacementCharacter = U'?';

// The code point of the label at text[pos] (decoded by the framework's UTF-8 decoder, the one the save
// file uses too); pos moves past it, or one byte on for a replacement.
char32_t NextLabelCodepoint(std::string_view text, std::size_t& pos);

class FontAtlas {
public:
    struct Quad {
        float x0, y0, x1, y1;  // pixels, y down
        float s0, t0, s1, t1;  // texture coordinates
    };

    // Bakes every glyph at each size (pixel height of the em box), and a distance-field face of
    // distanceFieldSize when that is positive. Empty when the font can't be parsed or the sizes are not
    // positive. The texture grows until everything fits.
    static std::optional<FontAtlas> Bake(std::span<const unsigned char> ttf, std::span<const float> pixelSizes,
                                         float distanceFieldSize = 0.0f);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<unsigned char>& Pixels() const { return pixels_; }
    int FaceCount() const { return static_cast<int>(faces_.size()); }
    float PixelSize(int face) const { return faces_.at(static_cast<std::size_t>(face)).pixelSize; }
    float Ascent(int face) const { return faces_.at(static_cast<std::size_t>(face)).ascent; }
    bool IsDistanceField(int face) const { return faces_.at(static_cast<std::size_t>(face)).distanceField; }
    // The distance-field face, or -1 when none was baked. Its texels are 0.5 on a glyph's edge, rising
    // inside and falling outside by 0.5 over DistanceFieldSpread() texels.
    int DistanceFieldFace() const;
    float DistanceFieldSpread() const { return distanceFieldSpread_; }
    // The face to draw text of this pixel size from: the distance-field face when asked for and baked;
    // otherwise the smallest coverage face at least that large (glyphs scaled down stay sharp, scaled up
    // they blur), or the largest.
    int FaceFor(float pixels, bool distanceField) const;

    // The quad of one glyph whose baseline starts at (x, baseline); x advances past it. A code point the
    // atlas lacks is drawn as '?'.
    Quad GlyphQuad(int face, char32_t codepoint, float& x, float baseline) const;
    float MeasureWidth(int face, std::string_view utf8) const;

private:
    struct Face {
        float pixelSize = 0.0f;
        float ascent = 0.0f;
        bool distanceField = false;
        std::vector<stbtt_packedchar> ascii;
        std::vector<stbtt_packedchar> extras;
    };

    struct GlyphRef {
        const stbtt_packedchar* table = nullptr;  // stb_truetype addresses a glyph as (table, index)
        int index = 0;
    };
    static GlyphRef Find(const Face& face, char32_t codepoint);
    void TrimUnusedRows();
    bool AppendDistanceField(const stbtt_fontinfo& info, float pixelSize, float ascent);

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
    std::vector<Face> faces_;
    float distanceFieldSpread_ = 0.0f;
};

}  // namespace Kelvane::App
