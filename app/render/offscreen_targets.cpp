/*
 * Keeps one framebuffer, colour texture and depth buffer per render target id, and hands the
 * texture out for later drawing. Bind creates or resizes them and marks the target as drawn;
 * TextureOf gives 0 until a Bind has succeeded. The GL context must be current for Bind and
 * Release, and so for the destructor too, which calls Release.
 */
#include "app/render/offscreen_targets.h"

namespace Kelvane::App {

bool OffscreenTargets::Bind(const RenderTarget& renderTarget) {
    Target& target = targets_[renderTarget.Id()];
    // An id seen for the first time gets an empty entry from the map, whose framebuffer of 0 leads
    // here as well.
    if (target.framebuffer == 0 || target.width != renderTarget.Width() || target.height != renderTarget.Height()) {
        // This also clears drawn, so the new texture is not handed out until the framebuffer
        // passes its check.
        Delete(target);
        target.width = renderTarget.Width();
        target.height = renderTarget.Height();
        glGenTextures(1, &target.texture);
        glBindTexture(GL_TEXTURE_2D, target.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter needs mipmaps, and this texture has none.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.width, target.height);
        glGenFramebuffers(1, &target.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    // On failure the framebuffer stays bound and the objects are kept, so a later call at the same
    // size only repeats the check.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
    glViewport(0, 0, target.width, target.height);
    target.drawn = true;
    return true;
}

GLuint OffscreenTargets::TextureOf(const RenderTarget& renderTarget) const {
    const auto found = targets_.find(renderTarget.Id());
    return found != targets_.end() && found->second.drawn ? found->second.texture : 0;
}

void OffscreenTargets::Delete(Target& target) {
    if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
    if (target.texture) glDeleteTextures(1, &target.texture);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    // Zeroed names make a second Delete harmless and make Bind build afresh.
    target = {};
}

void OffscreenTargets::Release() {
    for (auto& [id, target] : targets_) Delete(target);
    targets_.clear();
}

}  // namespace Kelvane::App
