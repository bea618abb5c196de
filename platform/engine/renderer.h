#pragma once
// What the app layer draws: renderers (a mesh by name and a shared material, with
// per-renderer overrides that never touch the shared material) and cameras.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "component.h"
#include "math.h"

namespace Kelvane {

// A shared material: every renderer that uses it changes when it changes.
struct Material {
    std::string name;
    Color color;
    bool transparent = false;
    std::string texture;  // empty: untextured
};

// Per-renderer values that take precedence over the shared material's.
struct MaterialPropertyBlock {
    std::optional<Color> color;
    std::map<std::string, float, std::less<>> floats;
    bool Empty() const { return !color && floats.empty(); }
};

class Renderer : public Component {
public:
    Renderer() = default;
    Renderer(std::string meshName, std::shared_ptr<Material> material)
        : mesh(std::move(meshName)), sharedMaterial(std::move(material)) {}

    std::string mesh;
    std::shared_ptr<Material> sharedMaterial;
    // Drawn after opaque geometry, in this order among transparent ones.
    int32_t sortingOrder = 0;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { overrides_ = block; }
    const MaterialPropertyBlock& GetPropertyBlock() const { return overrides_; }
    void ClearPropertyBlock() { overrides_ = {}; }

    // The colour the app layer draws: the override if set, else the shared material's.
    Color EffectiveColor() const;
    bool IsTransparent() const;

private:
    MaterialPropertyBlock overrides_;
};

// An off-screen target a camera can render into (the store's live previews).
struct RenderTexture {
    std::string name;
    int32_t width = 256;
    int32_t height = 256;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 200.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view height in world units
    Color backgroundColor = Color::FromHex(0x202830);
    std::shared_ptr<RenderTexture> targetTexture;  // null: the screen
    int32_t depth = 0;                              // lower draws first

    // Pixel size of what the camera renders into (the screen or its target texture).
    Vec2 PixelSize() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // Screen pixels (origin lower left) and a distance in front of the camera, to world.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    struct Ray {
        Vec3 origin;
        Vec3 direction;
    };
    Ray ScreenPointToRay(const Vec2& screen) const;
};

}  // namespace Kelvane
