#pragma once
// Draws the pages' widget tree over the scene: every root canvas, lower sortingOrder first, its
// elements in tree order with the alpha of their fade groups, cut to their clip rectangles. Images
// are rounded rectangles, raised buttons or icons drawn in code (ui_shapes.h); raw images show the
// off-screen images of preview cameras; labels are set in the font atlas, baked again when the
// screen's pixel density changes so that text stays sharp, each with a soft shadow. Coordinates are
// framebuffer pixels, as the canvases lay them out.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/render/font_atlas.h"
#include "app/render/gl.h"
#include "app/render/ui_shapes.h"
#include "platform/engine/math.h"
#include "platform/framework/ui/ui_tree.h"

namespace Kelvane {
class Canvas;
class Image;
class TextLabel;
}  // namespace Kelvane

namespace Kelvane::App {

class OffscreenTargets;

class UiRenderer {
public:
    explicit UiRenderer(std::vector<unsigned char> fontData);
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;
    ~UiRenderer() { Release(); }

    // Needs a current GL context. False with the reason in error.
    bool Init(std::string& error);
    // `vignette` darkens the screen's corners first (over a scene drawn to the screen).
    void Draw(std::span<Canvas* const> canvases, int width, int height, const OffscreenTargets& targets, bool vignette);
    void Release();

private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float shape, radius, width, height;
        float b0, b1, b2, b3;
        float c0, c1, c2, c3;
    };
    struct Batch {
        size_t first = 0;
        size_t count = 0;
        bool clipped = false;
        ScreenRect clip;
        GLuint image = 0;
    };
    struct QuadStyle {
        UiShape shape = UiShape::Rectangle;
        float radius = 0.0f;
        Color color;
        Color b{0.0f, 0.0f, 0.0f, 0.0f};
        Color c{0.0f, 0.0f, 0.0f, 0.0f};
        Vec2 uvMin{0.0f};
        Vec2 uvMax{1.0f};
    };

    bool EnsureAtlas(float scale);
    void AddElement(const UiElement& element, const OffscreenTargets& targets);
    void AddImage(const Image& image, const UiElement& element);
    void AddText(const TextLabel& label, const UiElement& element);
    void AddQuad(ScreenRect rect, const QuadStyle& style);
    void UseState(const UiElement& element, GLuint image);
    void Flush(int width, int height);

    std::vector<unsigned char> fontData_;
    std::optional<FontAtlas> atlas_;
    float atlasScale_ = 0.0f;
    float failedScale_ = -1.0f;
    float scaleFactor_ = 1.0f;  // pixels per layout unit of the canvas being drawn
    Vec2 screen_{0.0f};

    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    GLuint atlasTexture_ = 0;
    GLint viewportLocation_ = -1;
    GLint atlasTexelLocation_ = -1;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    std::vector<UiElement> elements_;
    std::vector<const Canvas*> order_;
    std::vector<std::string_view> lines_;
    struct ThumbnailPalette {
        Color ground, path, scenery;
    };
    std::unordered_map<std::string, ThumbnailPalette> thumbnails_;  // by sprite
};

}  // namespace Kelvane::App
