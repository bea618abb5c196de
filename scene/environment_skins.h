#pragma once
// The environment skins, as the store's products carry them: one template per skin, its root
// named after the template and carrying the skin's EnvironmentSkinBehavior (its ground, path and
// static colours and its scenery templates) and its SkinLighting. A skin's scenery piece is an animator (hidden until
// its delayed "Appear", then popping in; "Hide" shrinks it away), a renderer in the piece's own
// material and an EnvironmentBehaviour.
//
// What each skin looks like is content: content/skins.json, compiled into the program, read once.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "scene/skin_light.h"

namespace Kelvane {
class Engine;
struct ObjectTemplate;
}  // namespace Kelvane

namespace Kelvane::Dunmoor {

// The skins the code itself names: the one a new player starts with, and the ones tests pick.
inline constexpr std::string_view kMeadowSkin = "MeadowSkin";
inline constexpr std::string_view kDesertSkin = "DesertSkin";
inline constexpr std::string_view kSnowSkin = "SnowSkin";
inline constexpr std::string_view kAutumnSkin = "AutumnSkin";
inline constexpr std::string_view kNightSkin = "NightSkin";

// One scenery piece of a skin: a mesh the renderer builds by id, in a colour of its own (the
// store's previews show the same).
struct SceneryLook {
    std::string name;  // the template's, and so every piece's object name
    std::string mesh;
    uint32_t rgb;
};

// What a skin looks like: its palette (0xRRGGBB), its scenery and its light.
struct SkinLook {
    std::string name;         // the skin template's name, the store's productTemplate
    std::string displayName;  // what a person calls it
    uint32_t ground;
    uint32_t path;
    uint32_t statics;
    std::vector<SceneryLook> scenery;  // never empty in a valid catalogue
    SkinLight light{};                 // Daylight() for a skin that names none
};

class SkinCatalogueError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

inline constexpr std::string_view kSkinCatalogueFileName = "content/skins.json";

// Reads a skin catalogue. Throws SkinCatalogueError whose message starts with fileName and names
// the field at fault.
std::vector<SkinLook> ParseSkinCatalogue(std::string_view json, std::string_view fileName);

// content/skins.json, embedded at build time.
std::string_view ShippedSkinCatalogueText();

// The shipped catalogue parsed, in file order, which is the store's order.
const std::vector<SkinLook>& SkinLooks();

// Registers every skin template with the engine (with the materials of its scenery, and the skin's
// light on its root) and returns them in the store's order: the first is the one a new player
// starts with.
std::vector<const ObjectTemplate*> RegisterEnvironmentSkins(Engine& engine);

}  // namespace Kelvane::Dunmoor
