#pragma once
// An off-screen image a camera can render into (the store's live previews) and a raw image can
// show. Made by RenderRegistry::CreateRenderTarget and shared by its holders (cameras, raw images);
// it lives as long as one of them holds it. Its id is never reused within an engine, so a front end
// keys the GPU texture by it, reallocates when the size differs from the texture's, and frees the
// texture once the target is gone (it holds the target only weakly to see that).
#include <algorithm>
#include <cstdint>

#include "render_ids.h"

namespace Kelvane {

class RenderTarget {
public:
    RenderTargetId Id() const { return id_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool HasDepthBuffer() const { return depthBuffer_; }

    // At least one pixel each way: a GPU texture cannot be empty.
    void Resize(int32_t width, int32_t height) {
        width_ = std::max(width, 1);
        height_ = std::max(height, 1);
    }

private:
    friend class RenderRegistry;
    RenderTarget(RenderTargetId id, int32_t width, int32_t height, bool depthBuffer)
        : id_(id), depthBuffer_(depthBuffer) {
        Resize(width, height);
    }

    RenderTargetId id_;
    int32_t width_ = 1;
    int32_t height_ = 1;
    bool depthBuffer_;
};

}  // namespace Kelvane
