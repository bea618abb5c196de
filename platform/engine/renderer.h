#pragma once
// A mesh drawn with a shared material, with per-renderer values that take precedence over the
// material's and never touch it. While enabled on an active object it is listed in the engine's
// RenderRegistry, which is what a front end walks to draw.
#include <cstdint>
#include <memory>
#include <string_view>

#include "component.h"
#include "material.h"
#include "math.h"
#include "registry_list.h"
#include "render_ids.h"

namespace Kelvane {

class Renderer : public Component {
public:
    Renderer() { SkipUpdates(); }
    Renderer(MeshId meshId, std::shared_ptr<Material> material) : mesh(meshId), sharedMaterial(std::move(material)) {
        SkipUpdates();
    }

    MeshId mesh;
    std::shared_ptr<Material> sharedMaterial;
    // Drawn after opaque geometry, in this order among transparent ones.
    int32_t sortingOrder = 0;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return overrides_; }
    void ClearPropertyBlock() { overrides_.Clear(); }

    // The colour the front end draws: the block's main colour if set, else the shared material's.
    Color EffectiveColor() const;
    bool IsTransparent() const;

protected:
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class RenderRegistry;

    MaterialPropertyBlock overrides_;
    RegistryLink<Renderer> listed_{*this};
};

// Adds a renderer of the named mesh (interned in the object's engine).
Renderer& AddRenderer(SceneObject& object, std::string_view mesh, std::shared_ptr<Material> material);

}  // namespace Kelvane
