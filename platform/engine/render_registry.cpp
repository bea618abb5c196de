/*
 * Numbers materials and render targets from two separate counters, and lists renderers and cameras
 * through the link embedded in each, so listing one allocates nothing.
 */
#include "render_registry.h"

#include "camera.h"
#include "renderer.h"

namespace Kelvane {

// This must be the first name interned, because kMainColorProperty is fixed at index 0.
RenderRegistry::RenderRegistry() { properties_.Intern(kMainColorName); }

std::shared_ptr<Material> RenderRegistry::CreateMaterial(std::string name, Color color, bool transparent) {
    // The constructor is private to Material and its friend, so make_shared could not call it.
    std::shared_ptr<Material> material(new Material(MaterialId(nextMaterial_++), std::move(name)));
    material->color = color;
    material->transparent = transparent;
    return material;
}

std::shared_ptr<RenderTarget> RenderRegistry::CreateRenderTarget(int32_t width, int32_t height, bool depthBuffer) {
    return std::shared_ptr<RenderTarget>(
        new RenderTarget(RenderTargetId(nextRenderTarget_++), width, height, depthBuffer));
}

void RenderRegistry::Add(Renderer& renderer) { renderers_.PushBack(renderer.listed_); }
void RenderRegistry::Remove(Renderer& renderer) { renderers_.Remove(renderer.listed_); }

void RenderRegistry::Add(Camera& camera) {
    // Lower depths come first and equals keep joining order: adding depth 0 to 0, 1 puts it
    // between them.
    cameras_.InsertOrdered(camera.listed_, [](const Camera& a, const Camera& b) { return a.Depth() < b.Depth(); });
}

void RenderRegistry::Remove(Camera& camera) { cameras_.Remove(camera.listed_); }

}  // namespace Kelvane
