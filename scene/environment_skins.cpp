#include "scene/environment_skins.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "actors/environment_behaviour.h"
#include "actors/environment_skin_behavior.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderer.h"
#include "platform/framework/content/strict_json.h"
#include "platform/framework/json.h"
#include "scene/board_clips.h"
#include "scene/skin_lighting.h"
#include "scene/skin_rules.h"

namespace Kelvane::Dunmoor {

namespace {

using json = Kelvane::Json;

// These lists are what OnlyFields accepts. A new field has to be added here, with the array's
// length raised, as well as read below; otherwise a catalogue that uses it is refused.
constexpr std::array<std::string_view, 1> kCatalogueFields = {"skins"};
constexpr std::array<std::string_view, 7> kSkinFields = {"name",    "displayName", "ground", "path",
                                                         "statics", "scenery",     "light"};
constexpr std::array<std::string_view, 3> kSceneryFields = {"name", "mesh", "color"};
constexpr std::array<std::string_view, 7> kLightFields = {"sun",  "sunStrength", "sky",  "ground",
                                                          "glow", "glowPool",    "clear"};
// Beyond these a light washes every colour out to white.
constexpr float kStrongestSun = 2.0f;
constexpr float kBrightestGlow = 3.0f;
constexpr float kStrongestGlowPool = 1.0f;

// One record of the catalogue (the root, a skin, a scenery piece), building the one message a
// refused catalogue gets: "<file>: <field>: <problem>", the field spelt as a path
// ("skins[2].scenery[0].color"), as the store asset's messages are. The framework's strict reader
// reads what every content file has; these are the catalogue's own.
class Reader : public Content::StrictObject {
public:
    using StrictObject::StrictObject;
    // An element of a list (a skin, a scenery piece) or a nested record, read as a record of the catalogue.
    Reader(const StrictObject& object) : StrictObject(object) {}

    std::string Name(std::string_view name) const { return NonEmptyString(name); }

    // The renderer builds each mesh in code and looks it up by this id.
    std::string MeshId(std::string_view name) const {
        // Name has already refused a missing, non-string or empty value. Of the rest, "tree_2"
        // passes while "Tree" and "tree-2" do not.
        std::string id = Name(name);
        if (id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            Fail(name, "must be a mesh id of lower-case letters, digits and '_', not \"" + id + "\"");
        return id;
    }

    // "#RRGGBB": the skins are opaque, so an alpha channel is refused rather than dropped.
    uint32_t Colour(std::string_view name) const {
        const json& value = Required(name);
        // A value that is not a string becomes empty text and fails the length test, so every
        // malformed colour gets the same message. Since exactly six hex digits are left after the
        // '#', stoul below can neither throw nor overflow 32 bits: "#FF8000" gives 0xFF8000.
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail(name, "must be a colour \"#RRGGBB\", not " + value.dump());
        return uint32_t(std::stoul(text.substr(1), nullptr, 16));
    }

    // A number from 0 to `most`.
    float Amount(std::string_view name, float most) const { return float(Number(name, 0, most)); }
};

// Piece names are object and material names in the live scene and in the previews, so they are
// unique across the whole catalogue, as the skins' template names are.
SceneryLook ReadScenery(const Reader& read, std::set<std::string>& pieceNames) {
    read.OnlyFields(kSceneryFields, "a scenery piece");
    // Braced initialisers are evaluated left to right, so a piece with several faults is reported
    // for its name first, then its mesh, then its colour.
    SceneryLook look{read.Name("name"), read.MeshId("mesh"), read.Colour("color")};
    // The insert both checks and claims the name. As the set is shared by all skins, a piece in
    // skins[1] that repeats a name from skins[0] is refused, with the later piece's path in the
    // message.
    if (!pieceNames.insert(look.name).second)
        read.Fail("name", "\"" + look.name + "\" names another scenery piece too");
    return look;
}

// Every field may be left out and is then the daylight's: a skin can warm its sun alone.
SkinLight ReadLight(const Reader& read) {
    read.OnlyFields(kLightFields, "a skin's light");
    SkinLight light = Daylight();
    if (read.Has("sun")) light.sun = Color::FromHex(read.Colour("sun"));
    // An explicit 0 counts as present and replaces the daylight's strength; only a missing or null
    // field keeps it.
    if (read.Has("sunStrength")) light.sunStrength = read.Amount("sunStrength", kStrongestSun);
    if (read.Has("sky")) light.sky = Color::FromHex(read.Colour("sky"));
    if (read.Has("ground")) light.ground = Color::FromHex(read.Colour("ground"));
    if (read.Has("glow")) light.glow = read.Amount("glow", kBrightestGlow);
    if (read.Has("glowPool")) light.glowPool = read.Amount("glowPool", kStrongestGlowPool);
    if (read.Has("clear")) light.clear = Color::FromHex(read.Colour("clear"));
    return light;
}

SkinLook ReadSkin(const Reader& read, std::set<std::string>& skinNames, std::set<std::string>& pieceNames) {
    read.OnlyFields(kSkinFields, "a skin");
    SkinLook look;
    look.name = read.Name("name");
    if (!skinNames.insert(look.name).second) read.Fail("name", "\"" + look.name + "\" names another skin too");
    look.displayName = read.Name("displayName");
    look.ground = read.Colour("ground");
    look.path = read.Colour("path");
    look.statics = read.Colour("statics");
    const json& scenery = read.NonEmptyArray("scenery");
    for (size_t i = 0; i < scenery.size(); ++i)
        look.scenery.push_back(ReadScenery(read.Element("scenery", i), pieceNames));
    if (read.Has("light")) look.light = ReadLight(read.Object("light"));
    return look;
}

ObjectTemplate SceneryTemplate(Engine& engine, const SceneryLook& look,
                               const std::shared_ptr<const AnimatorController>& clips) {
    // Created once per template, outside the build function, so all objects built from it share
    // one material. The function's shared pointer keeps that material alive.
    std::shared_ptr<Material> material = engine.Rendering().CreateMaterial(look.name, Color::FromHex(look.rgb));
    ObjectTemplate piece;
    piece.name = look.name;
    // The mesh id is copied into the function, which may run long after `look` has gone.
    piece.build = [mesh = look.mesh, material, clips](SceneObject& root) {
        root.AddComponent<Animator>(clips);
        AddRenderer(root, mesh, material);
        root.AddComponent<EnvironmentBehaviour>();
    };
    return piece;
}

std::vector<SkinLook> ReadSkinCatalogue(std::string_view text, std::string_view fileName) {
    const Content::ContentFile file(fileName);
    const json document = Content::ParseStrictJson(text, file);
    const Reader root(file, "", document);
    root.OnlyFields(kCatalogueFields, "the skin catalogue");
    const json& skins = root.NonEmptyArray("skins");
    std::vector<SkinLook> looks;
    std::set<std::string> skinNames;
    std::set<std::string> pieceNames;
    for (size_t i = 0; i < skins.size(); ++i)
        looks.push_back(ReadSkin(root.Element("skins", i), skinNames, pieceNames));
    return looks;
}

}  // namespace

std::vector<SkinLook> ParseSkinCatalogue(std::string_view text, std::string_view fileName) {
    try {
        return ReadSkinCatalogue(text, fileName);
    } catch (const Content::StrictJsonError& error) {
        throw SkinCatalogueError(error.what());
    }
}

// Parsed on first use and kept: the file is part of the program, so it cannot change while it
// runs, and a fault in it stops the first thing that asks, which every test does. The shipped
// skins must also keep the rules of a readable board (scene/skin_rules.h).
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks = [] {
        std::vector<SkinLook> parsed = ParseSkinCatalogue(ShippedSkinCatalogueText(), kSkinCatalogueFileName);
        CheckSkinRules(parsed, kSkinCatalogueFileName);
        return parsed;
    }();
    return looks;
}

std::vector<const ObjectTemplate*> RegisterEnvironmentSkins(Engine& engine) {
    // One controller is shared by the scenery of every skin.
    const std::shared_ptr<const AnimatorController> clips = EnvironmentClips();
    std::vector<const ObjectTemplate*> skins;
    for (const SkinLook& look : SkinLooks()) {
        std::vector<ObjectTemplate> pieces;
        // The materials of all skins are created here, during registration, and not when a skin is
        // first built.
        for (const SceneryLook& scenery : look.scenery) pieces.push_back(SceneryTemplate(engine, scenery, clips));
        ObjectTemplate skin;
        skin.name = look.name;
        // The function owns copies of all it needs and its captures are const, so building does
        // not use up the pieces and the same template can be built repeatedly.
        skin.build = [pieces = std::move(pieces), ground = Color::FromHex(look.ground),
                      path = Color::FromHex(look.path), statics = Color::FromHex(look.statics),
                      light = look.light](SceneObject& root) {
            root.AddComponent<SkinLighting>().light = light;
            EnvironmentSkinBehavior& behaviour = root.AddComponent<EnvironmentSkinBehavior>();
            behaviour.environmentPieces = pieces;
            behaviour.groundColor = ground;
            behaviour.pathColor = path;
            behaviour.staticColor = statics;
        };
        // The address kept is that of the registered template, not of the local `skin`, which is
        // moved from and ends with this pass of the loop. Callers rely on the engine keeping the
        // template in place.
        skins.push_back(&engine.RegisterTemplate(std::move(skin)));
    }
    return skins;
}

}  // namespace Kelvane::Dunmoor
