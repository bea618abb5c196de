/*
 * Resolves a renderer's colour and transparency from its overrides and shared material, and joins
 * or leaves the registry's list on enable and disable.
 */
#include "renderer.h"

#include "engine.h"

namespace Kelvane {

Color Renderer::EffectiveColor() const {
    if (const auto color = overrides_.GetColor(kMainColorProperty)) return *color;
    return sharedMaterial ? sharedMaterial->color : Color{};
}

bool Renderer::IsTransparent() const {
    // An override alpha of 0.5 turns an opaque material transparent; alpha 1 cannot undo a
    // transparent one.
    return (sharedMaterial && sharedMaterial->transparent) || EffectiveColor().a < 1.0f;
}

void Renderer::OnEnable() { GetEngine().Rendering().Add(*this); }
void Renderer::OnDisable() { GetEngine().Rendering().Remove(*this); }

Renderer& AddRenderer(SceneObject& object, std::string_view mesh, std::shared_ptr<Material> material) {
    const MeshId id = object.GetEngine().Rendering().Mesh(mesh);
    return object.AddComponent<Renderer>(id, std::move(material));
}

}  // namespace Kelvane
