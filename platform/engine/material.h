#pragma once
// Materials, shared by the renderers that use them, and the per-renderer property values that
// take precedence over them without touching the shared material.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "math.h"
#include "render_ids.h"

namespace Kelvane {

// Made by RenderRegistry::CreateMaterial, which gives each one its id. Every renderer that uses
// a material changes when it changes.
class Material {
public:
    MaterialId Id() const { return id_; }

    std::string name;
    Color color;
    bool transparent = false;
    TextureId texture;  // none: untextured

private:
    friend class RenderRegistry;
    Material(MaterialId id, std::string materialName) : name(std::move(materialName)), id_(id) {}

    MaterialId id_;
};

// Named values by property id, several per block. Blocks hold a handful of values, so a lookup
// is a short scan; setting a value that is already there never allocates.
class MaterialPropertyBlock {
public:
    struct ColorValue {
        PropertyId property;
        Color value;
    };
    struct FloatValue {
        PropertyId property;
        float value = 0.0f;
    };

    void SetColor(PropertyId property, Color value);
    void SetFloat(PropertyId property, float value);
    std::optional<Color> GetColor(PropertyId property) const;
    std::optional<float> GetFloat(PropertyId property) const;

    // What a front end walks to set its per-draw values.
    std::span<const ColorValue> Colors() const { return colors_; }
    std::span<const FloatValue> Floats() const { return floats_; }

    bool Empty() const { return colors_.empty() && floats_.empty(); }
    // Keeps the storage, so that a block refilled every frame stays allocation-free.
    void Clear() {
        colors_.clear();
        floats_.clear();
    }

private:
    std::vector<ColorValue> colors_;
    std::vector<FloatValue> floats_;
};

}  // namespace Kelvane
