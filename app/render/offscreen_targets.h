#pragma once
// The GPU side of the engine's render targets: a colour texture and a depth buffer per target,
// made the first time a camera renders into it, made again when its size changes, and freed once
// the engine's target is gone (render_target_cache.h keeps that account). The store's preview
// camera draws into one and the store page shows it as a raw image.
#include <cstddef>
#include <memory>

#include "app/render/gl.h"
#include "app/render/render_target_cache.h"
#include "platform/engine/render_target.h"

namespace Kelvane::App {

class OffscreenTargets {
public:
    OffscreenTargets() = default;
    OffscreenTargets(const OffscreenTargets&) = delete;
    OffscreenTargets& operator=(const OffscreenTargets&) = delete;
    ~OffscreenTargets() { Release(); }

    // Frees the images of the targets gone since the last frame; first thing in a frame.
    void FreeUnused() { cache_.FreeUnused(); }
    // Binds the target's framebuffer and sets the viewport to it; false when the driver refuses it.
    bool Bind(const std::shared_ptr<const RenderTarget>& target);
    // The colour texture a camera drew into, or 0 before any camera did.
    GLuint TextureOf(const RenderTarget& target) const;
    // How many targets have GPU images now.
    size_t Count() const { return cache_.Count(); }
    void Release() { cache_.Release(); }

private:
    class GlImages final : public GpuImageAllocator {
    public:
        void Make(GpuImage& image) override;
        void Free(GpuImage& image) override;
    };

    GlImages gl_;
    RenderTargetCache cache_{gl_};
};

}  // namespace Kelvane::App
