#pragma once
// What one camera draws this frame, worked out without touching the GPU: the enabled renderers on
// the layers the camera sees, each with its world placement and the colours it is drawn in (the
// shared material's, under the renderer's own overrides). Opaque pieces come first, in the order
// they joined the render registry; transparent ones after them, in order of their sortingOrder and,
// within one order, farthest from the camera first so that each blends over what lies behind it.
// Pieces that cannot leave a pixel are left out: fully clear transparent ones and ones scaled to
// nothing (pooled pieces wait at scale 0 for their appear animation).
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/render_ids.h"

namespace Kelvane {
class Camera;
class RenderRegistry;
class Renderer;
}  // namespace Kelvane

namespace Kelvane::App {

struct DrawItem {
    const Renderer* renderer = nullptr;
    MeshId mesh;
    Mat4 model{1.0f};
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 0.0f};  // the renderer's "_EmissionColor", if it sets one
    bool transparent = false;
    int32_t sortingOrder = 0;
    float distance = 0.0f;  // from the camera, along its view
};

struct DrawList {
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;

    void Clear() {
        opaque.clear();
        transparent.clear();
    }
};

// The registry's property id of the emission colour (interned once by the caller).
void CollectDrawList(const RenderRegistry& registry, const Camera& camera, PropertyId emission, DrawList& out);

}  // namespace Kelvane::App
