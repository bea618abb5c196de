#pragma once
// The environment skins, as the store's products carry them: one template per skin, its root
// named after the template and carrying the skin's EnvironmentSkinBehavior (its ground, path and
// static colours and its scenery templates). A skin's scenery piece is an animator (hidden until
// its delayed "Appear", then popping in; "Hide" shrinks it away), a renderer in the piece's own
// material and an EnvironmentBehaviour.
#include <cstdint>
#include <string_view>
#include <vector>

namespace Kelvane {
class Engine;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

inline constexpr std::string_view kMeadowSkin = "MeadowSkin";
inline constexpr std::string_view kDesertSkin = "DesertSkin";
inline constexpr std::string_view kWinterSkin = "WinterSkin";

// What a skin looks like: its palette and its scenery, each piece a mesh in a colour of its own
// (the store's previews show the same).
struct SceneryLook {
    const char* name;  // the template's, and so every piece's object name
    const char* mesh;
    uint32_t rgb;
};

struct SkinLook {
    std::string_view name;
    uint32_t ground;
    uint32_t path;
    uint32_t statics;
    std::vector<SceneryLook> scenery;
};

// The skins in the store's order.
const std::vector<SkinLook>& SkinLooks();

// Registers every skin template with the engine (with the materials of its scenery) and returns
// them in the store's order: the first is the one a new player starts with.
std::vector<const ObjectTemplate*> RegisterEnvironmentSkins(Engine& engine);

}  // namespace Kelvane::Dunmoor
