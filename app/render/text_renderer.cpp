/*
 * Turns label text into textured triangles on the CPU and draws them together with one shader.
 * Init builds the GL objects, and SetAtlas supplies the glyph texture and the metrics that Add
 * reads. Begin then sets the pixel size and empties the vertex list, Add and AddCentred append
 * glyphs, and Flush uploads and draws them. The atlas is held by pointer, so it has to stay alive
 * while labels are added.
 */
#include "app/render/text_renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/gl_program.h"

namespace Kelvane::App {
namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
})";

// The atlas has one channel, read from red as glyph coverage. It scales only the alpha, so edges
// blend towards the background without darkening the label's colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uAtlas;
out vec4 outColour;
void main() {
    outColour = vec4(vColour.rgb, vColour.a * texture(uAtlas, vUv).r);
})";

constexpr int kFloatsPerVertex = 8;  // position, uv, colour

}  // namespace

TextRenderer::~TextRenderer() { Release(); }

// On failure, whatever was already created stays in the members, where Release can delete it.
bool TextRenderer::Init(std::string& error) {
    program_ = BuildProgram(kVertexShader, kFragmentShader, error);
    if (program_ == 0) return false;
    projectionLocation_ = glGetUniformLocation(program_, "uProjection");
    atlasLocation_ = glGetUniformLocation(program_, "uAtlas");

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The attribute offsets below count floats in this layout: position at 0, uv at 2, colour at
    // 4, eight in all. A change to the layout has to be made here, in Add and in the shader
    // together.
    const auto stride = static_cast<GLsizei>(kFloatsPerVertex * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);

    const GLenum status = glGetError();
    if (status != GL_NO_ERROR) {
        error = "text renderer set-up failed with GL error " + std::to_string(status);
        return false;
    }
    return true;
}

void TextRenderer::SetAtlas(const FontAtlas& newAtlas) {
    atlas_ = &newAtlas;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // one byte per texel: rows are not 4-byte aligned
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas_->Width(), atlas_->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas_->Pixels().data());
}

void TextRenderer::Begin(int width, int height) {
    viewportWidth_ = width;
    viewportHeight_ = height;
    vertices_.clear();
}

// Without an atlas the text is dropped rather than kept for later.
void TextRenderer::Add(int face, std::string_view utf8, float x, float baseline, Color colour) {
    if (atlas_ == nullptr) return;
    // NextLabelCodepoint moves pos past the character it decodes and GlyphQuad moves x to the next
    // pen position, so the loop has no step of its own. Each glyph becomes two triangles: six
    // vertices, 48 floats.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const FontAtlas::Quad q = atlas_->GlyphQuad(face, NextLabelCodepoint(utf8, pos), x, baseline);
        const float corners[6][4] = {{q.x0, q.y0, q.s0, q.t0}, {q.x1, q.y0, q.s1, q.t0}, {q.x1, q.y1, q.s1, q.t1},
                                     {q.x0, q.y0, q.s0, q.t0}, {q.x1, q.y1, q.s1, q.t1}, {q.x0, q.y1, q.s0, q.t1}};
        for (const auto& c : corners) {
            vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], colour.r, colour.g, colour.b, colour.a});
        }
    }
}

// Half the measured width is taken off the centre: a label 80 pixels wide centred on 200 starts at
// x = 160.
void TextRenderer::AddCentred(int face, std::string_view utf8, float centreX, float baseline, Color colour) {
    if (atlas_ == nullptr) return;
    Add(face, utf8, centreX - atlas_->MeasureWidth(face, utf8) * 0.5f, baseline, colour);
}

void TextRenderer::Flush() {
    if (vertices_.empty()) return;
    glUseProgram(program_);
    // Bottom is the height and top is 0, which puts y = 0 at the top edge and makes y grow
    // downwards, as the glyph quads expect.
    const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(viewportWidth_),
                                            static_cast<float>(viewportHeight_), 0.0f);
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(atlasLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
    glBindVertexArray(0);
    // Emptied after drawing, so a second Flush without new labels draws nothing.
    vertices_.clear();
}

// Zeroed names make a repeated call harmless, including the one from the destructor. With the
// atlas pointer cleared, Add does nothing until SetAtlas is called again.
void TextRenderer::Release() {
    if (program_ != 0) glDeleteProgram(program_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    program_ = texture_ = vertexBuffer_ = vertexArray_ = 0;
    atlas_ = nullptr;
}

}  // namespace Kelvane::App
