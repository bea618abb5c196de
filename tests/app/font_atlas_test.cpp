#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/file_bytes.h"
#include "app/render/font_atlas.h"

namespace Kelvane::App {
namespace {

class FontAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        std::optional<std::vector<unsigned char>> bytes = ReadFileBytes(DUNMOOR_FONT_FILE);
        ASSERT_TRUE(bytes.has_value()) << DUNMOOR_FONT_FILE;
        font = std::move(*bytes);
    }
    std::vector<unsigned char> font;
};

TEST_F(FontAtlasTest, BakesEveryFaceAndMeasuresProportionally) {
    const std::array<float, 2> sizes = {64.0f, 24.0f};
    const std::optional<FontAtlas> atlas = FontAtlas::Bake(font, sizes);
    ASSERT_TRUE(atlas.has_value());
    EXPECT_EQ(atlas->FaceCount(), 2);
    EXPECT_EQ(atlas->Pixels().size(), size_t(atlas->Width()) * size_t(atlas->Height()));
    EXPECT_GT(std::count_if(atlas->Pixels().begin(), atlas->Pixels().end(), [](unsigned char p) { return p > 128; }),
              5000);

    EXPECT_EQ(atlas->MeasureWidth(0, ""), 0.0f);
    EXPECT_GT(atlas->MeasureWidth(0, "WWW"), atlas->MeasureWidth(0, "iii"));
    EXPECT_NEAR(atlas->MeasureWidth(0, "Dunmoor") / atlas->MeasureWidth(1, "Dunmoor"), 64.0f / 24.0f, 0.15f);
    EXPECT_GT(atlas->MeasureWidth(1, "\u2014"), atlas->MeasureWidth(1, "-"));  // the extra glyphs are baked too
    EXPECT_EQ(atlas->DistanceFieldFace(), -1);
}

// The texel of the atlas under a point of a glyph's quad, (u, v) across it from its top left.
unsigned char TexelIn(const FontAtlas& atlas, const FontAtlas::Quad& q, float u, float v) {
    const int x = std::clamp(int((q.s0 + (q.s1 - q.s0) * u) * float(atlas.Width())), 0, atlas.Width() - 1);
    const int y = std::clamp(int((q.t0 + (q.t1 - q.t0) * v) * float(atlas.Height())), 0, atlas.Height() - 1);
    return atlas.Pixels()[size_t(y) * size_t(atlas.Width()) + size_t(x)];
}

TEST_F(FontAtlasTest, TheDistanceFieldFaceHoldsDistancesBelowTheCoverageFaces) {
    const std::array<float, 2> sizes = {24.0f, 48.0f};
    const std::optional<FontAtlas> atlas = FontAtlas::Bake(font, sizes, 48.0f);
    ASSERT_TRUE(atlas.has_value());
    ASSERT_EQ(atlas->FaceCount(), 3);
    const int sdf = atlas->DistanceFieldFace();
    ASSERT_EQ(sdf, 2);
    EXPECT_FALSE(atlas->IsDistanceField(1));
    EXPECT_GE(atlas->DistanceFieldSpread(), 4.0f);
    // Advances are the font's, however a face was baked: a label measures the same from either.
    EXPECT_NEAR(atlas->MeasureWidth(sdf, "LEVEL 12"), atlas->MeasureWidth(1, "LEVEL 12"), 0.5f);
    EXPECT_GT(atlas->MeasureWidth(sdf, "LEVEL 12"), 150.0f);

    float x = 0.0f;
    const FontAtlas::Quad bar = atlas->GlyphQuad(sdf, U'I', x, 0.0f);
    // The stem's middle lies inside the outline, the quad's corner a whole spread outside it.
    EXPECT_GT(TexelIn(*atlas, bar, 0.5f, 0.5f), 160);
    EXPECT_LT(TexelIn(*atlas, bar, 0.02f, 0.02f), 40);
    // The quad is the outline's box grown by the spread on each side, in pixels of the face.
    EXPECT_NEAR(bar.y1 - bar.y0, 48.0f * 0.75f + 2.0f * atlas->DistanceFieldSpread(), 48.0f * 0.15f);

    // Every distance-field glyph lies below every coverage glyph: neither overwrites the other.
    float lowestCoverage = 0.0f, highestDistance = 1.0f;
    for (char32_t c = kFirstAsciiGlyph + 1; c <= kLastAsciiGlyph; ++c) {
        float a = 0.0f, b = 0.0f, d = 0.0f;
        lowestCoverage =
            std::max({lowestCoverage, atlas->GlyphQuad(0, c, a, 0.0f).t1, atlas->GlyphQuad(1, c, b, 0.0f).t1});
        highestDistance = std::min(highestDistance, atlas->GlyphQuad(sdf, c, d, 0.0f).t0);
    }
    EXPECT_LE(lowestCoverage, highestDistance);
}

TEST_F(FontAtlasTest, EveryScreenScaleGetsItsDistanceFieldFace) {
    // The interface's faces and distance-field size at its whole range of scales, 360 to 1620
    // pixels wide: the largest coverage faces need the biggest square, which must still leave room.
    for (const float scale : {0.5f, 1.0f, 2.0f, 2.5f, 3.0f}) {
        std::array<float, 4> sizes = {22.0f, 36.0f, 56.0f, 84.0f};
        for (float& size : sizes) size *= scale;
        const std::optional<FontAtlas> atlas = FontAtlas::Bake(font, sizes, std::min(48.0f * scale, 64.0f));
        ASSERT_TRUE(atlas.has_value()) << scale;
        EXPECT_EQ(atlas->DistanceFieldFace(), 4) << scale;
        // No rows the faces leave empty: the texture ends where the glyphs do.
        EXPECT_LT(atlas->Height(), atlas->Width() * 2) << scale;
        float x = 0.0f;
        EXPECT_LE(atlas->GlyphQuad(atlas->DistanceFieldFace(), U'_', x, 0.0f).t1, 1.0f) << scale;
    }
}

TEST_F(FontAtlasTest, ALabelGetsTheSmallestFaceAtLeastItsSizeOrTheDistanceFieldWhenItAsks) {
    const std::array<float, 3> sizes = {56.0f, 22.0f, 36.0f};  // in no order
    const std::optional<FontAtlas> atlas = FontAtlas::Bake(font, sizes, 40.0f);
    ASSERT_TRUE(atlas.has_value());
    struct Case {
        float pixels;
        bool distanceField;
        int face;
    };
    for (const Case& c : {Case{10.0f, false, 1}, Case{22.0f, false, 1}, Case{22.3f, false, 1}, Case{23.0f, false, 2},
                          Case{50.0f, false, 0}, Case{90.0f, false, 0}, Case{10.0f, true, 3}, Case{90.0f, true, 3}}) {
        EXPECT_EQ(atlas->FaceFor(c.pixels, c.distanceField), c.face)
            << c.pixels << (c.distanceField ? " distance" : "");
    }
    const std::optional<FontAtlas> plain = FontAtlas::Bake(font, sizes);
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(plain->FaceFor(30.0f, true), 2);  // nothing to ask for: the coverage face
}

TEST_F(FontAtlasTest, GrowsTheTextureForLargeFaces) {
    const std::array<float, 1> small = {16.0f};
    const std::array<float, 1> large = {200.0f};
    const std::optional<FontAtlas> a = FontAtlas::Bake(font, small);
    const std::optional<FontAtlas> b = FontAtlas::Bake(font, large);
    ASSERT_TRUE(a && b);
    EXPECT_GT(b->Width(), a->Width());
}

TEST_F(FontAtlasTest, AGlyphItLacksIsDrawnAsAQuestionMark) {
    const std::array<float, 1> sizes = {32.0f};
    const std::optional<FontAtlas> atlas = FontAtlas::Bake(font, sizes);
    ASSERT_TRUE(atlas.has_value());
    float x1 = 0.0f, x2 = 0.0f;
    const FontAtlas::Quad missing = atlas->GlyphQuad(0, U'\U0001F682', x1, 40.0f);
    const FontAtlas::Quad question = atlas->GlyphQuad(0, U'?', x2, 40.0f);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(missing.s0, question.s0);
    EXPECT_EQ(missing.t1, question.t1);
}

TEST_F(FontAtlasTest, RefusesWhatItCannotBake) {
    const std::array<float, 1> sizes = {32.0f};
    const std::array<float, 1> zero = {0.0f};
    const std::vector<unsigned char> notAFont(512, 0x41);
    EXPECT_FALSE(FontAtlas::Bake({}, sizes).has_value());
    EXPECT_FALSE(FontAtlas::Bake(notAFont, sizes).has_value());
    EXPECT_FALSE(FontAtlas::Bake(font, zero).has_value());
    EXPECT_FALSE(FontAtlas::Bake(font, {}).has_value());
    EXPECT_FALSE(FontAtlas::Bake(font, sizes, -1.0f).has_value());
}

}  // namespace
}  // namespace Kelvane::App
