/*
 * Lights and dims a marker by writing a grey emission level into each renderer's property block,
 * and fires its lowering trigger. Awake looks up the property and trigger ids first, because the
 * Highlight call that ends it already needs the emission id.
 */
#include "actors/path_highlight.h"

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"

namespace Kelvane::Dunmoor {

void PathHighlight::Awake() {
    animatorRef = GetSceneObject().GetComponent<Animator>();
    emissionColorProperty = GetEngine().Rendering().Property("_EmissionColor");
    toLowerPositionProperty = Animator::StringToHash("ToLowPosition");
    // Every marker starts dimmed, its renderers carrying the dimmed colour.
    highlightState = true;
    // The state is forced to true above because Highlight returns early on an unchanged state, and
    // the field starts out false.
    Highlight(false);
}

GridCoord PathHighlight::IndexPosition() const {
    const Vec3 p = GetTransform().Position();
    // A marker at x 2.9 is in column 2.
    return {int32_t(p.x), int32_t(p.z)};
}

void PathHighlight::Highlight(bool state) {
    if (highlightState == state) return;
    const float level = state ? kLitLevel : kDimmedLevel;
    for (Renderer* renderer : renderers) {
        if (!renderer) continue;
        // The block is reused for every renderer: copying into it keeps its storage.
        propertyBlock = renderer->GetPropertyBlock();
        // Starting from the renderer's own block keeps its other overrides; only the emission
        // colour changes.
        propertyBlock.SetColor(emissionColorProperty, Color{level, level, level, 1.0f});
        renderer->SetPropertyBlock(propertyBlock);
    }
    highlightState = state;
}

void PathHighlight::PutDown() {
    if (animatorRef) animatorRef->SetTrigger(toLowerPositionProperty);
}

void PathHighlight::Disable() { GetSceneObject().SetActive(false); }

}  // namespace Kelvane::Dunmoor
