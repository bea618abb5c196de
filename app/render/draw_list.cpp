/*
 * Rebuilds the caller's list for one camera. A renderer that passes the visibility, size and alpha
 * tests lands in the opaque or the transparent half, and only the latter is sorted. Items point at
 * the renderers, so the list must not outlive them.
 */
#include "app/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/render_registry.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace Kelvane::App {
namespace {

// Below this, the piece's placement squashes it to less than a thousandth of its size each way.
constexpr float kNothingVolume = 1e-9f;

}  // namespace

void CollectDrawList(const RenderRegistry& registry, const Camera& camera, PropertyId emission, DrawList& out) {
    out.Clear();
    const Vec3 eye = camera.GetTransform().Position();
    const Vec3 forward = camera.GetTransform().Forward();
    for (const Renderer& renderer : registry.Renderers()) {
        if (!renderer.mesh.Valid() || !camera.Sees(renderer)) continue;
        DrawItem item;
        item.renderer = &renderer;
        item.mesh = renderer.mesh;
        item.model = renderer.GetTransform().LocalToWorld();
        // Mirroring makes the determinant negative, hence the absolute value. Scaled by 0.002 each
        // way a piece has 8e-9 and stays; by 0.0005 it has 1.25e-10 and goes.
        if (std::abs(glm::determinant(glm::mat3(item.model))) < kNothingVolume) continue;
        item.color = renderer.EffectiveColor();
        item.transparent = renderer.IsTransparent();
        if (item.transparent && item.color.a <= 0.0f) continue;
        if (const auto glow = renderer.GetPropertyBlock().GetColor(emission)) item.emission = *glow;
        item.sortingOrder = renderer.sortingOrder;
        item.distance = glm::dot(Vec3(item.model[3]) - eye, forward);
        (item.transparent ? out.transparent : out.opaque).push_back(item);
    }
    // Stable: pieces equal in both keys keep their registry order instead of swapping between
    // frames.
    std::stable_sort(out.transparent.begin(), out.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

}  // namespace Kelvane::App
