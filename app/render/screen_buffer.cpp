/*
 * Keeps a multisampled colour and depth framebuffer at screen size and copies its result to the
 * default framebuffer. Begin makes or remakes it on demand and chooses where the frame goes;
 * Resolve copies only if Begin chose the multisampled image. After a failed allocation, frames go
 * straight to the screen until SetEnabled(true) permits another try.
 */
#include "app/render/screen_buffer.h"

#include <algorithm>

namespace Kelvane::App {

bool ScreenBuffer::Allocate(int width, int height) {
    Release();
    GLint screenSamples = 0, maxSamples = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &screenSamples);
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples_ = std::min(kWantedSamples, maxSamples);
    // A multisample resolve needs a single-sampled target, so a screen with its own samples rules
    // this path out; below two samples there is nothing to smooth.
    if (screenSamples > 0 || samples_ < 2) return false;
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void ScreenBuffer::Begin(int width, int height) {
    active_ = false;
    // Storage is remade only when the size changes, since allocating every frame would be costly.
    if (!unavailable_ && (framebuffer_ == 0 || width != width_ || height != height_)) {
        unavailable_ = !Allocate(width, height);
    }
    active_ = !unavailable_ && framebuffer_ != 0;
    glBindFramebuffer(GL_FRAMEBUFFER, active_ ? framebuffer_ : 0);
    glViewport(0, 0, width, height);
}

void ScreenBuffer::Resolve() {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A multisample resolve requires equal source and target rectangles, so no scaling can happen
    // here.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ScreenBuffer::Release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

}  // namespace Kelvane::App
