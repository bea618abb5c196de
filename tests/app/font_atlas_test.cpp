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
    EXPECT_GT(std::count_if(atlas->Pixels().begin(), atlas->Pixels().end(), [](unsigned char p) { return p > 128; }), 5000);

    EXPECT_EQ(atlas->MeasureWidth(0, ""), 0.0f);
    EXPECT_GT(atlas->MeasureWidth(0, "WWW"), atlas->MeasureWidth(0, "iii"));
    EXPECT_NEAR(atlas->MeasureWidth(0, "Dunmoor") / atlas->MeasureWidth(1, "Dunmoor"), 64.0f / 24.0f, 0.15f);
    EXPECT_GT(atlas->MeasureWidth(1, "\u2014"), atlas->MeasureWidth(1, "-"));  // the extra glyphs are baked too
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
}

}  // namespace
}  // namespace Kelvane::App
