/*
 * Paints a full-window text page, either the failure message or the running engine's figures,
 * chosen by whether the failure text is empty. Start has to succeed before Draw is of use, as it
 * prepares the text renderer and bakes the first atlas. Each Draw derives a scale from the
 * framebuffer, lets EnsureScale replace the atlas if needed, and then queues lines between the
 * text renderer's Begin and Flush. Wrapping and line spacing both depend on the atlas in use at
 * that moment.
 */
#include "app/status_screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/render/gl.h"

namespace Kelvane::App {
namespace {

// The values index kFaceSizes, and with it the sizes passed to the bake, so both must keep the
// same order.
enum Face : int { kTitle = 0, kBody = 1, kSmall = 2 };
constexpr std::array<float, 3> kFaceSizes = {84.0f, 30.0f, 22.0f};  // at scale 1

const Color kWarmSand = Color::FromHex(0xF2B880);
const Color kFailureRed = Color::FromHex(0x5A1A14);
const Color kDeepBrown = Color::FromHex(0x4A2511);
const Color kBrown = Color::FromHex(0x6E3B1C);
const Color kLightBrown = Color::FromHex(0x93603A);
const Color kCream = Color::FromHex(0xFBE8D3);

}  // namespace

std::string FormatTenths(double value) {
    // Rounding comes before the sign is chosen, so -0.04 prints as "0.0" rather than "-0.0".
    // Working in whole tenths also carries correctly: 0.96 becomes 10 tenths and prints as "1.0".
    const auto tenths = static_cast<long long>(std::llround(std::abs(value) * 10.0));
    return std::string(value < 0.0 && tenths != 0 ? "-" : "") + std::to_string(tenths / 10) + "." +
           std::to_string(tenths % 10);
}

StatusScreen::StatusScreen(std::vector<unsigned char> fontData) : fontData_(std::move(fontData)) {}

Color StatusScreen::Background(bool failed) { return failed ? kFailureRed : kWarmSand; }

bool StatusScreen::Start(std::string& error) {
    if (!text_.Init(error)) return false;
    // Baking once here reports an unusable font at startup; in Draw a failed first bake only
    // leaves a cleared screen.
    if (!EnsureScale(1.0f)) {
        error = "the font could not be read or baked";
        return false;
    }
    return true;
}

bool StatusScreen::EnsureScale(float scale) {
    // An atlas within 5% of the wanted scale is kept, so small size changes don't bake again: one
    // baked at 2.0 still serves 2.08, but not 2.2.
    if (atlas_ && std::abs(scale - atlasScale_) <= 0.05f * atlasScale_) return true;
    if (scale == failedScale_) return false;  // don't retry a bake that failed every frame
    std::array<float, kFaceSizes.size()> sizes{};
    std::transform(kFaceSizes.begin(), kFaceSizes.end(), sizes.begin(), [scale](float s) { return s * scale; });
    std::optional<FontAtlas> baked = FontAtlas::Bake(fontData_, sizes);
    if (!baked) {
        failedScale_ = scale;
        return false;
    }
    atlas_ = std::move(baked);
    atlasScale_ = scale;
    text_.SetAtlas(*atlas_);
    return true;
}

// Breaks at spaces only and fills each line greedily. A word wider than maxWidth gets a line of
// its own and is not split. Needs a baked atlas, because it measures with it.
std::vector<std::string> StatusScreen::Wrap(int face, const std::string& text, float maxWidth) const {
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (!line.empty() && atlas_->MeasureWidth(face, candidate) > maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void StatusScreen::Draw(int width, int height, const StatusLines& lines) {
    const bool failed = !lines.failure.empty();
    const Color background = Background(failed);
    glViewport(0, 0, width, height);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (width <= 0 || height <= 0) return;

    // Beyond 3x (a 1620 px wide backbuffer) the glyphs would outgrow the largest atlas texture.
    const float scale = std::clamp(std::min(float(width) / kLayoutWidth, float(height) / kLayoutHeight), 0.25f, 3.0f);
    // A 1080 x 1920 framebuffer gives 2; one of 1620 x 960 gives 1, as the tighter side decides.
    if (!EnsureScale(scale) && !atlas_) return;  // a failed re-bake keeps the previous atlas
    const float centre = float(width) * 0.5f;
    // Spacing follows the scale the glyphs were really baked at, which differs from the wanted one
    // when an atlas is kept within tolerance or after a failed bake.
    const float s = atlasScale_;
    text_.Begin(width, height);
    if (failed) {
        float baseline = float(height) * 0.32f;
        text_.AddCentred(kBody, "Something went wrong", centre, baseline, kCream);
        baseline += 56.0f * s;
        // Leaves a margin of 24 layout units on either side.
        for (const std::string& line : Wrap(kSmall, lines.failure, float(width) - 48.0f * s)) {
            text_.AddCentred(kSmall, line, centre, baseline, kCream);
            baseline += 34.0f * s;
        }
    } else {
        const float title = float(height) * 0.38f;
        text_.AddCentred(kTitle, "Dunmoor", centre, title, kDeepBrown);
        text_.AddCentred(kBody, "engine running \u2014 frame " + std::to_string(lines.frame), centre, title + 68.0f * s,
                         kBrown);
        text_.AddCentred(kSmall, "game time " + FormatTenths(lines.gameSeconds) + " s", centre, title + 110.0f * s,
                         kLightBrown);
        text_.AddCentred(kSmall, lines.game, centre, title + 144.0f * s, kBrown);
        text_.AddCentred(kSmall, lines.pointer, centre, title + 178.0f * s, kLightBrown);
    }
    text_.AddCentred(kSmall, lines.renderer, centre, float(height) - 32.0f * s, failed ? kCream : kLightBrown);
    text_.Flush();
}

}  // namespace Kelvane::App
