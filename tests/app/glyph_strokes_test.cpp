// Every glyph a label shows keeps the strokes the font gives it: the alphabet, set at the smallest size
// a label is drawn at, through the atlas as the interface samples it, against the same face rasterised
// directly by FreeType. A bake or a sampling that blurs a one-pixel notch (the gap between the bowl and
// the stem of Comfortaa's "a", without which it reads as an "o") shows as a glyph whose coverage differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "app/file_bytes.h"
#include "app/render/label_atlas.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "scene/headless_game.h"

namespace Kelvane::App {
namespace {

// A square of pixels round the pen's start on the baseline: x right, y down, pixel (0, 0) the one whose top
// left corner is the pen's start.
struct Raster {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<float> coverage;  // 0..1

    Raster(int left, int top, int width, int height)
        : left(left), top(top), width(width), height(height), coverage(std::size_t(width * height), 0.0f) {}
    float& At(int x, int y) { return coverage[std::size_t((y - top) * width + (x - left))]; }
    bool Holds(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};

// The atlas texture as GL_LINEAR with clamping to the edge samples it (texel centres at half texels).
float Bilinear(const FontAtlas& atlas, float s, float t) {
    const float u = s * float(atlas.Width()) - 0.5f, v = t * float(atlas.Height()) - 0.5f;
    const int x = int(std::floor(u)), y = int(std::floor(v));
    const float fx = u - float(x), fy = v - float(y);
    const auto texel = [&](int tx, int ty) {
        tx = std::clamp(tx, 0, atlas.Width() - 1);
        ty = std::clamp(ty, 0, atlas.Height() - 1);
        return float(atlas.Pixels()[std::size_t(ty) * std::size_t(atlas.Width()) + std::size_t(tx)]) / 255.0f;
    };
    return (texel(x, y) * (1 - fx) + texel(x + 1, y) * fx) * (1 - fy) +
           (texel(x, y + 1) * (1 - fx) + texel(x + 1, y + 1) * fx) * fy;
}

// One glyph as the interface draws it (UiRenderer::AddText, then the interface's fragment shader): placed
// by the renderer's own rule with its pen at (penX, baseline), each pixel's centre sampled; a coverage
// face's texel is the glyph's alpha.
Raster OurGlyph(const FontAtlas& atlas, int face, float pixels, char32_t codepoint, float penX, float baseline,
                Raster raster) {
    const LabelGlyph g = PlaceLabelGlyph(atlas, face, codepoint, pixels / atlas.PixelSize(face), penX, baseline);
    for (int y = raster.top; y < raster.top + raster.height; ++y) {
        for (int x = raster.left; x < raster.left + raster.width; ++x) {
            const float cx = float(x) + 0.5f, cy = float(y) + 0.5f;
            if (cx < g.x0 || cx > g.x1 || cy < g.y0 || cy > g.y1) continue;
            raster.At(x, y) = Bilinear(atlas, g.s0 + (g.s1 - g.s0) * (cx - g.x0) / (g.x1 - g.x0),
                                       g.t0 + (g.t1 - g.t0) * (cy - g.y0) / (g.y1 - g.y0));
        }
    }
    return raster;
}

// The same glyph from FreeType's own rasteriser, unhinted (the atlas is not hinted either), pen at 0.
Raster FreeTypeGlyph(FT_Face face, float pixels, char32_t codepoint, Raster raster) {
    EXPECT_EQ(FT_Set_Char_Size(face, 0, FT_F26Dot6(std::lround(pixels * 64.0f)), 72, 72), 0);
    EXPECT_EQ(FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_NO_HINTING), 0);
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = slot->bitmap_left + int(column), y = int(row) - slot->bitmap_top;
            if (raster.Holds(x, y))
                raster.At(x, y) = float(bitmap.buffer[int(row) * bitmap.pitch + int(column)]) / 255.0f;
        }
    }
    return raster;
}

std::string Picture(const Raster& raster) {
    std::string rows;
    for (int y = 0; y < raster.height; ++y) {
        for (int x = 0; x < raster.width; ++x) {
            const float c = raster.coverage[std::size_t(y * raster.width + x)];
            rows += c > 0.75f ? '#' : c > 0.5f ? '+' : c > 0.25f ? '-' : c > 0.06f ? '.' : ' ';
        }
        rows += '\n';
    }
    return rows;
}

class GlyphStrokesTest : public testing::Test {
protected:
    void SetUp() override {
        std::optional<std::vector<unsigned char>> bytes = ReadFileBytes(DUNMOOR_FONT_FILE);
        ASSERT_TRUE(bytes.has_value()) << DUNMOOR_FONT_FILE;
        font = std::move(*bytes);
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        ASSERT_EQ(FT_New_Memory_Face(library, font.data(), FT_Long(font.size()), 0, &face), 0);
    }
    void TearDown() override {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    std::vector<unsigned char> font;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The smallest size any label of the game is set at, in layout units.
int SmallestLabelSize() {
    Dunmoor::HeadlessGame game;
    int smallest = 0;
    for (const TextLabel* label :
         game.Scene().Objects().pages.canvas->GetSceneObject().GetComponentsInChildren<TextLabel>(true)) {
        if (smallest == 0 || label->fontSize < smallest) smallest = label->fontSize;
    }
    return smallest;
}

// A label's pen lands wherever its layout puts it, between pixels too; each of its glyphs must still
// look as the font set on the nearest whole pixel does: per glyph, the coverage that differs from
// FreeType's, as a share of FreeType's ink. Blurred over two pixels, as a glyph placed between them
// is, Comfortaa's "a" loses its stem's foot and differs by a third or more.
TEST_F(GlyphStrokesTest, EveryGlyphOfTheSmallestLabelKeepsTheStrokesOfTheFontRasterisedDirectly) {
    const int smallest = SmallestLabelSize();
    ASSERT_GT(smallest, 0);
    struct Case {
        float canvasScale;  // screen pixels per layout unit
        float penX, baseline;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 0.0f},            // 540 pixels wide, the pen on a pixel's corner
        {0.5f, 0.45f, -0.4f},          // between pixels across and down
        {0.5f, -0.3f, 0.3f},           //
        {1.0f / 3.0f, 0.4f, 0.45f},    // 360 pixels wide: the smallest phone
        {1.0f / 3.0f, -0.45f, -0.2f},  //
    };
    // Set on the grid, the worst glyph differs by about a fifth at 11 pixels (the atlas's face is scaled
    // down to the label's size) and a seventh at 17; between pixels, by a half to four fifths.
    constexpr float kMostDifference = 0.25f;
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (const Case& c : cases) {
        const float pixels = float(smallest) * c.canvasScale;
        const std::optional<FontAtlas> atlas = BakeLabelAtlas(font, LabelAtlasScale(c.canvasScale));
        ASSERT_TRUE(atlas.has_value());
        const int labelFace = LabelFace(*atlas, pixels, false);
        const int side = int(std::ceil(pixels * 1.5f)) + 4;
        const Raster blank(-2, -side, side, side + int(pixels * 0.5f) + 2);
        for (const char letter : alphabet) {
            const Raster ours = OurGlyph(*atlas, labelFace, pixels, char32_t(letter), c.penX, c.baseline, blank);
            const Raster theirs = FreeTypeGlyph(face, pixels, char32_t(letter), blank);
            float difference = 0.0f, ink = 0.0f;
            for (std::size_t i = 0; i < ours.coverage.size(); ++i) {
                difference += std::abs(ours.coverage[i] - theirs.coverage[i]);
                ink += theirs.coverage[i];
            }
            EXPECT_LT(difference / ink, kMostDifference)
                << "'" << letter << "' at " << pixels << " px, pen at (" << c.penX << ", " << c.baseline << "); ours:\n"
                << Picture(ours) << "FreeType's:\n"
                << Picture(theirs);
        }
    }
}

}  // namespace
}  // namespace Kelvane::App
