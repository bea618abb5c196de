#pragma once
// The render data of one engine, as a front end walks it each frame: the cameras and renderers
// enabled on active objects right now, and the ids of meshes, textures, material properties,
// materials and render targets. Lists are kept up to date by the components themselves (they
// join on enable and leave on disable or destruction), so a walk allocates nothing and looks
// nothing up by name. Enabling or disabling components while walking a list is not allowed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "material.h"
#include "name_table.h"
#include "registry_list.h"
#include "render_ids.h"
#include "render_target.h"

namespace Kelvane {

class Camera;
class Renderer;

class RenderRegistry {
public:
    RenderRegistry();
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

    // ---- names, interned once at set-up; the same name always gives the same id ----
    MeshId Mesh(std::string_view name) { return MeshId(meshes_.Intern(name)); }
    TextureId Texture(std::string_view name) { return TextureId(textures_.Intern(name)); }
    PropertyId Property(std::string_view name) { return PropertyId(properties_.Intern(name)); }
    std::string_view MeshName(MeshId id) const { return meshes_.NameOf(id.Index()); }
    std::string_view TextureName(TextureId id) const { return textures_.NameOf(id.Index()); }
    std::string_view PropertyName(PropertyId id) const { return properties_.NameOf(id.Index()); }
    // How many ids there are so far: the sizes of a front end's tables.
    int32_t MeshCount() const { return meshes_.Count(); }
    int32_t TextureCount() const { return textures_.Count(); }
    int32_t PropertyCount() const { return properties_.Count(); }

    // ---- things with an identity: every call makes a new one with a new id ----
    std::shared_ptr<Material> CreateMaterial(std::string name, Color color = {}, bool transparent = false);
    std::shared_ptr<RenderTarget> CreateRenderTarget(int32_t width, int32_t height, bool depthBuffer);
    int32_t MaterialCount() const { return nextMaterial_; }
    int32_t RenderTargetCount() const { return nextRenderTarget_; }

    // ---- what is drawn now ----
    // In the order they were enabled (a renderer re-enabled from a pool goes to the end).
    const RegistryList<Renderer>& Renderers() const { return renderers_; }
    // By depth, lower first; equal depths in the order they were enabled.
    const RegistryList<Camera>& Cameras() const { return cameras_; }

private:
    friend class Renderer;
    friend class Camera;

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Camera& camera);  // also re-places a listed camera whose depth changed
    void Remove(Camera& camera);

    NameTable meshes_;
    NameTable textures_;
    NameTable properties_;
    int32_t nextMaterial_ = 0;
    int32_t nextRenderTarget_ = 0;
    RegistryList<Renderer> renderers_;
    RegistryList<Camera> cameras_;
};

}  // namespace Kelvane
