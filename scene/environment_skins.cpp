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
#include "platform/framework/json.h"
#include "scene/board_clips.h"
#include "scene/skin_lighting.h"

namespace Kelvane::Dunmoor {

namespace {

using json = Kelvane::Json;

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
// ("skins[2].scenery[0].color"), as the store asset's messages are.
class Reader {
public:
    Reader(std::string_view file, std::string path, const json& value) : file_(file), path_(std::move(path)) {
        if (!value.is_object()) Fail(file_, path_.empty() ? "(root)" : path_, "must be an object, not " + value.dump());
        object_ = &value;
    }

    [[noreturn]] static void Fail(std::string_view file, std::string_view field, const std::string& problem) {
        throw SkinCatalogueError(std::string(file) + ": " + std::string(field) + ": " + problem);
    }
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const {
        Fail(file_, FieldPath(name), problem);
    }

    std::string FieldPath(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }
    std::string_view File() const { return file_; }

    // A misspelt field would otherwise be dropped without a word and its skin drawn without it.
    template <size_t N>
    void OnlyFields(const std::array<std::string_view, N>& known, std::string_view what) const {
        for (const auto& [key, value] : object_->items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Fail(key, "not a field of " + std::string(what));
    }

    const json& Required(std::string_view name) const {
        const auto it = object_->find(name);
        if (it == object_->end() || it->is_null()) Fail(name, "missing");
        return *it;
    }

    std::string Name(std::string_view name) const {
        const json& value = Required(name);
        if (!value.is_string()) Fail(name, "must be a string, not " + value.dump());
        std::string text = value.get<std::string>();
        if (text.empty()) Fail(name, "must not be empty");
        return text;
    }

    // The renderer builds each mesh in code and looks it up by this id.
    std::string MeshId(std::string_view name) const {
        std::string id = Name(name);
        if (id.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos)
            Fail(name, "must be a mesh id of lower-case letters, digits and '_', not \"" + id + "\"");
        return id;
    }

    // "#RRGGBB": the skins are opaque, so an alpha channel is refused rather than dropped.
    uint32_t Colour(std::string_view name) const {
        const json& value = Required(name);
        const std::string text = value.is_string() ? value.get<std::string>() : std::string();
        if (text.size() != 7 || text[0] != '#' ||
            text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            Fail(name, "must be a colour \"#RRGGBB\", not " + value.dump());
        return uint32_t(std::stoul(text.substr(1), nullptr, 16));
    }

    bool Has(std::string_view name) const {
        const auto it = object_->find(name);
        return it != object_->end() && !it->is_null();
    }

    // A number from 0 to `most`.
    float Amount(std::string_view name, float most) const {
        const json& value = Required(name);
        if (!value.is_number()) Fail(name, "must be a number, not " + value.dump());
        const double amount = value.get<double>();
        if (!(amount >= 0.0 && amount <= double(most)))
            Fail(name, "must be from 0 to " + json(most).dump() + ", not " + value.dump());
        return float(amount);
    }

    const json& NonEmptyArray(std::string_view name) const {
        const json& value = Required(name);
        if (!value.is_array()) Fail(name, "must be an array, not " + value.dump());
        if (value.empty()) Fail(name, "must not be empty");
        return value;
    }

private:
    std::string_view file_;
    std::string path_;
    const json* object_ = nullptr;
};

// Piece names are object and material names in the live scene and in the previews, so they are
// unique across the whole catalogue, as the skins' template names are.
SceneryLook ReadScenery(const Reader& read, std::set<std::string>& pieceNames) {
    read.OnlyFields(kSceneryFields, "a scenery piece");
    SceneryLook look{read.Name("name"), read.MeshId("mesh"), read.Colour("color")};
    if (!pieceNames.insert(look.name).second)
        read.Fail("name", "\"" + look.name + "\" names another scenery piece too");
    return look;
}

// Every field may be left out and is then the daylight's: a skin can warm its sun alone.
SkinLight ReadLight(const Reader& read) {
    read.OnlyFields(kLightFields, "a skin's light");
    SkinLight light = Daylight();
    if (read.Has("sun")) light.sun = Color::FromHex(read.Colour("sun"));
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
    for (size_t i = 0; i < scenery.size(); ++i) {
        const Reader piece(read.File(), read.FieldPath("scenery") + "[" + std::to_string(i) + "]", scenery[i]);
        look.scenery.push_back(ReadScenery(piece, pieceNames));
    }
    if (read.Has("light")) look.light = ReadLight(Reader(read.File(), read.FieldPath("light"), read.Required("light")));
    return look;
}

ObjectTemplate SceneryTemplate(Engine& engine, const SceneryLook& look,
                               const std::shared_ptr<const AnimatorController>& clips) {
    std::shared_ptr<Material> material = engine.Rendering().CreateMaterial(look.name, Color::FromHex(look.rgb));
    ObjectTemplate piece;
    piece.name = look.name;
    piece.build = [mesh = look.mesh, material, clips](SceneObject& root) {
        root.AddComponent<Animator>(clips);
        AddRenderer(root, mesh, material);
        root.AddComponent<EnvironmentBehaviour>();
    };
    return piece;
}

}  // namespace

std::vector<SkinLook> ParseSkinCatalogue(std::string_view text, std::string_view fileName) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        Reader::Fail(fileName, "(root)", std::string("not valid JSON: ") + error.what());
    } catch (const json::out_of_range& error) {
        // A number past a double's range, such as 1e400.
        Reader::Fail(fileName, "(root)", std::string("not valid JSON: ") + error.what());
    }
    const Reader root(fileName, "", document);
    root.OnlyFields(kCatalogueFields, "the skin catalogue");
    const json& skins = root.NonEmptyArray("skins");
    std::vector<SkinLook> looks;
    std::set<std::string> skinNames;
    std::set<std::string> pieceNames;
    for (size_t i = 0; i < skins.size(); ++i)
        looks.push_back(
            ReadSkin(Reader(fileName, "skins[" + std::to_string(i) + "]", skins[i]), skinNames, pieceNames));
    return looks;
}

// Parsed on first use and kept: the file is part of the program, so it cannot change while it
// runs, and a fault in it stops the first thing that asks, which every test does.
const std::vector<SkinLook>& SkinLooks() {
    static const std::vector<SkinLook> looks = ParseSkinCatalogue(ShippedSkinCatalogueText(), kSkinCatalogueFileName);
    return looks;
}

std::vector<const ObjectTemplate*> RegisterEnvironmentSkins(Engine& engine) {
    const std::shared_ptr<const AnimatorController> clips = EnvironmentClips();
    std::vector<const ObjectTemplate*> skins;
    for (const SkinLook& look : SkinLooks()) {
        std::vector<ObjectTemplate> pieces;
        for (const SceneryLook& scenery : look.scenery) pieces.push_back(SceneryTemplate(engine, scenery, clips));
        ObjectTemplate skin;
        skin.name = look.name;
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
        skins.push_back(&engine.RegisterTemplate(std::move(skin)));
    }
    return skins;
}

}  // namespace Kelvane::Dunmoor
