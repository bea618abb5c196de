/*
 * Gives render targets their OpenGL objects and lets a camera draw into them. GlImages creates and
 * deletes the objects when the cache asks, Bind acquires an image and makes it the current
 * framebuffer, and TextureOf offers the colour texture once a Bind has succeeded.
 */
#include "app/render/offscreen_targets.h"

namespace Kelvane::App {

void OffscreenTargets::GlImages::Make(GpuImage& image) {
    GLuint texture = 0, depth = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 is allocated, so the minifying filter below has to be one without mipmaps; GL's
    // default would leave the texture incomplete.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, image.width, image.height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    image.texture = texture;
    image.depth = depth;
    image.framebuffer = framebuffer;
}

// Resetting the image zeroes its names, so freeing it twice deletes nothing the second time.
void OffscreenTargets::GlImages::Free(GpuImage& image) {
    const GLuint framebuffer = image.framebuffer, texture = image.texture, depth = image.depth;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    if (depth) glDeleteRenderbuffers(1, &depth);
    image = {};
}

bool OffscreenTargets::Bind(const std::shared_ptr<const RenderTarget>& target) {
    GpuImage& image = cache_.Acquire(target);
    glBindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    // On failure the framebuffer stays bound and the viewport is untouched, so the caller must
    // bind another before drawing.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glViewport(0, 0, image.width, image.height);
    image.drawn = true;
    return true;
}

GLuint OffscreenTargets::TextureOf(const RenderTarget& target) const {
    const GpuImage* image = cache_.Find(target);
    return image && image->drawn ? image->texture : 0;
}

}  // namespace Kelvane::App
