#pragma once
// Draws UTF-8 labels from a FontAtlas with GLES 3.0 / WebGL 2: every label added between Begin and Flush
// goes to the GPU in one buffer and one draw call. Coordinates are framebuffer pixels, origin top left.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "app/render/font_atlas.h"
#include "app/render/gl.h"

namespace Kelvane::App {

class TextRenderer {
public:
    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;
    ~TextRenderer();

    // Needs a current GL context. False with the reason in error.
    bool Init(std::string& error);
    // (Re)loads the atlas texture; the atlas must outlive the draws that use it.
    void SetAtlas(const FontAtlas& atlas);
    const FontAtlas* Atlas() const { return atlas_; }

    void Begin(int viewportWidth, int viewportHeight);
    void Add(int face, std::string_view utf8, float x, float baseline, Color colour);
    void AddCentred(int face, std::string_view utf8, float centreX, float baseline, Color colour);
    void Flush();

    // Deletes the GL objects; call while the context is still current.
    void Release();

private:
    const FontAtlas* atlas_ = nullptr;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint texture_ = 0;
    GLint projectionLocation_ = -1;
    GLint atlasLocation_ = -1;
    int viewportWidth_ = 0;
    int viewportHeight_ = 0;
    std::vector<float> vertices_;
};

}  // namespace Kelvane::App
