#pragma once
// Which GPU images the engine's render targets still have. A front end gives a render target its
// GPU image (a colour texture, a depth buffer and the framebuffer joining them) the first time a
// camera draws into it, and must give that memory back once the target is gone: the store makes a
// new target for every preview it builds (each opening, tab change, selection and purchase), and
// a target's id is never reused, so an image kept until exit is an image leaked.
//
// The cache holds each target weakly, so the target's owners in the engine alone decide when it
// goes; FreeUnused, once a frame before drawing, frees the images of the targets gone since. The
// GL calls are the allocator's (app/render/offscreen_targets.h): this bookkeeping is headless, and
// its tests run it with an allocator that only counts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/engine/render_target.h"

namespace Kelvane::App {

struct GpuImage {
    uint32_t framebuffer = 0;
    uint32_t texture = 0;
    uint32_t depth = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool drawn = false;  // a camera drew into it since it was made
};

class GpuImageAllocator {
public:
    virtual ~GpuImageAllocator() = default;
    // Makes the GPU objects of an image of image.width x image.height.
    virtual void Make(GpuImage& image) = 0;
    // Deletes what Make made.
    virtual void Free(GpuImage& image) = 0;
};

class RenderTargetCache {
public:
    explicit RenderTargetCache(GpuImageAllocator& allocator) : allocator_(allocator) {}
    RenderTargetCache(const RenderTargetCache&) = delete;
    RenderTargetCache& operator=(const RenderTargetCache&) = delete;
    ~RenderTargetCache() { Release(); }

    // The image of `target`, made on first use and made again when the target's size changed.
    GpuImage& Acquire(const std::shared_ptr<const RenderTarget>& target);
    // The image of a live target that Acquire gave one, or nullptr.
    const GpuImage* Find(const RenderTarget& target) const;
    // Frees the images of the targets the engine no longer holds.
    void FreeUnused();
    // Frees every image (before the GL context goes).
    void Release();
    // How many images are held now.
    size_t Count() const { return images_.size(); }

private:
    struct Entry {
        std::weak_ptr<const RenderTarget> target;
        GpuImage image;
    };

    GpuImageAllocator& allocator_;
    std::unordered_map<RenderTargetId, Entry> images_;
};

}  // namespace Kelvane::App
