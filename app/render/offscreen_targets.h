#pragma once
// The GPU side of the engine's render targets: a colour texture and a depth buffer per target,
// made the first time a camera renders into it and made again when its size changes. The store's
// preview camera draws into one and the store page shows it as a raw image.
#include <unordered_map>

#include "app/render/gl.h"
#include "platform/engine/render_target.h"

namespace Kelvane::App {

class OffscreenTargets {
public:
    OffscreenTargets() = default;
    OffscreenTargets(const OffscreenTargets&) = delete;
    OffscreenTargets& operator=(const OffscreenTargets&) = delete;
    ~OffscreenTargets() { Release(); }

    // Binds the target's framebuffer and sets the viewport to it; false when the driver refuses it.
    bool Bind(const RenderTarget& target);
    // The colour texture a camera drew into, or 0 before any camera did.
    GLuint TextureOf(const RenderTarget& target) const;
    void Release();

private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint texture = 0;
        GLuint depth = 0;
        int32_t width = 0;
        int32_t height = 0;
        bool drawn = false;
    };
    static void Delete(Target& target);

    std::unordered_map<RenderTargetId, Target> targets_;
};

}  // namespace Kelvane::App
