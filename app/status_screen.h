#pragma once
// The error screen: once a frame has failed, what failed, over a dark red; before that (unused by the
// front end, which draws the game) the title, the engine's frame counter, the level and phase of the
// game, and the pointer as the engine sees it. Text is sized
// for a portrait layout 540 px wide and re-baked when the framebuffer's scale changes, so it stays sharp on dense
// screens.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/render/font_atlas.h"
#include "app/render/text_renderer.h"
#include "platform/engine/math.h"

namespace Kelvane::App {

struct StatusLines {
    uint64_t frame = 0;
    double gameSeconds = 0.0;
    std::string game;      // e.g. "level 3 · menu"
    std::string pointer;   // e.g. "touch at 120, 340"
    std::string renderer;  // e.g. "native · OpenGL ES 3.2 Mesa"
    std::string failure;   // empty while the engine runs
};

class StatusScreen {
public:
    static constexpr float kLayoutWidth = 540.0f;
    static constexpr float kLayoutHeight = 960.0f;

    explicit StatusScreen(std::vector<unsigned char> fontData);

    // Needs a current GL context.
    bool Start(std::string& error);
    void Draw(int framebufferWidth, int framebufferHeight, const StatusLines& lines);
    void Release() { text_.Release(); }

    static Color Background(bool failed);

private:
    bool EnsureScale(float scale);
    std::vector<std::string> Wrap(int face, const std::string& text, float maxWidth) const;

    std::vector<unsigned char> fontData_;
    std::optional<FontAtlas> atlas_;
    float atlasScale_ = 0.0f;
    float failedScale_ = -1.0f;
    TextRenderer text_;
};

// Locale-independent "12.3" (one decimal, rounded).
std::string FormatTenths(double value);

}  // namespace Kelvane::App
