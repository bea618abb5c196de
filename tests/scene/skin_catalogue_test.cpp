// The skins as content: the shipped catalogue (content/skins.json) read into the looks the scene
// builds its skin templates from, each palette one the board reads clearly in, the store selling
// every skin by its template, and a broken catalogue refused with a message naming the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "actors/environment_skin_behavior.h"
#include "board/level_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/material.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderer.h"
#include "platform/framework/json.h"
#include "platform/framework/save_store/save_store.h"
#include "scene/board_materials.h"
#include "scene/environment_skins.h"
#include "scene/headless_game.h"
#include "scene/skin_lighting.h"
#include "scene/skin_previews.h"
#include "scene/skin_rules.h"
#include "scene/store_catalogue.h"
#include "scene/store_preview_rig.h"
#include "store/product_data.h"
#include "store/store_asset.h"
#include "tests/scene/skin_light_printer.h"

namespace Kelvane::Dunmoor {
namespace {

using json = Kelvane::Json;

// Relative luminance of an sRGB colour, and the contrast ratio of two (1: none, 21: black on
// white), as accessibility guidelines define them.
double Luminance(Color colour) {
    // Undoes the sRGB curve, because luminance is a weighted sum of linear light. Dark channels
    // lie on a straight segment, the others on a power curve. Channels run from 0 to 1, and alpha
    // plays no part.
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    // The three weights add up to 1, so white has a luminance of 1 and black of 0.
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}
double Contrast(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Ordering by luminance makes the result the same whichever colour comes first. The added 0.05
    // keeps the divisor above zero for black: white on black is 1.05 / 0.05, or 21, and two equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// The same ratio for colours packed as 0xRRGGBB, the form in which a skin's look holds them.
double Contrast(uint32_t a, uint32_t b) { return Contrast(Color::FromHex(a), Color::FromHex(b)); }

// The straight-line distance between two packed colours, in steps of 0 to 255 per channel. #6a3a20
// and #6a2e20 differ only in green, 58 against 46, so they are 12 apart. Unlike the contrast, it
// also tells apart two hues of equal brightness.
double Distance(uint32_t a, uint32_t b) {
    double sum = 0;
    // The shifts pick out red, green and blue in turn.
    for (int shift : {16, 8, 0}) {
        const double d = double((a >> shift) & 0xFF) - double((b >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The catalogue built into the program must match the content file byte for byte, so an edit to
// one that does not reach the other fails here.
TEST(SkinCatalogueTest, TheEmbeddedCatalogueIsTheContentFile) {
    // Opened as binary, so that no platform translates line endings before the comparison.
    std::ifstream file(std::string(DUNMOOR_SOURCE_DIR) + "/" + std::string(kSkinCatalogueFileName), std::ios::binary);
    ASSERT_TRUE(file) << kSkinCatalogueFileName << " not found";
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(ShippedSkinCatalogueText(), text);
}

// The skins are the content file's, in its order (the store's); the Meadow skin a new player starts
// with comes first.
TEST(SkinCatalogueTest, ShipsTheContentFilesSkinsInItsOrder) {
    std::ifstream file(std::string(DUNMOOR_SOURCE_DIR) + "/" + std::string(kSkinCatalogueFileName), std::ios::binary);
    ASSERT_TRUE(file) << kSkinCatalogueFileName << " not found";
    // Parsed as plain JSON and not by the skins reader, so that the expected list does not come
    // from the code under test.
    const json content = json::parse(file);
    std::vector<std::string> expected;
    for (const json& skin : content.at("skins"))
        expected.push_back(skin.at("name").get<std::string>() + "/" + skin.at("displayName").get<std::string>());
    // Name and display name are joined into one string per skin, so a single comparison covers
    // both names, the count and the order.
    std::vector<std::string> names;
    for (const SkinLook& look : SkinLooks()) names.push_back(look.name + "/" + look.displayName);
    EXPECT_EQ(names, expected);
    ASSERT_FALSE(SkinLooks().empty());
    EXPECT_EQ(SkinLooks().front().name, kMeadowSkin);
    for (const SkinLook& look : SkinLooks()) {
        SCOPED_TRACE(look.name);
        // Three to five pieces is the same range that the shipped rules enforce further down.
        EXPECT_GE(look.scenery.size(), 3u);
        EXPECT_LE(look.scenery.size(), 5u);
    }
}

// The path tiles carry the rails and the gold, so they must stand out from the ground strips and
// the fixed ground around them, and the track (steel on wooden sleepers, the same in every skin)
// and the gold must show on them.
TEST(SkinCatalogueTest, EveryPaletteLetsThePathAndWhatRunsOnItStandOut) {
    Engine engine;
    // The rails, sleepers and gold are taken from the board's real materials, so a change of their
    // colours is checked against each palette as well.
    const BoardMaterials board = BoardMaterials::Make(engine);
    for (const SkinLook& look : SkinLooks()) {
        SCOPED_TRACE(look.name);
        const Color path = Color::FromHex(look.path);
        // The ratio is 2.5 for both neighbours of the path, the limit that the refusal messages of
        // the shipped rules quote too.
        EXPECT_GE(Contrast(look.path, look.ground), 2.5);
        EXPECT_GE(Contrast(look.path, look.statics), 2.5);
        // The better of the two is enough: steel can carry the track on a dark path, the dark wood
        // on a light one.
        EXPECT_GE(std::max(Contrast(path, board.railMetal->color), Contrast(path, board.railSleepers->color)), 2.5);
        // Gold has a much lower bar than the track, 1.3, and is held only against the path it lies
        // on.
        EXPECT_GE(Contrast(path, board.gold->color), 1.3);
        // Fixed ground is a shade of its own, not a second path or a hole in the ground.
        EXPECT_GE(Distance(look.ground, look.statics), 24.0);
    }
}

// Compares each pair of skins once. The distance asked between two grounds, 64, is far larger than
// the 24 asked between the ground and the fixed ground of one skin.
TEST(SkinCatalogueTest, NoTwoSkinsShareAGround) {
    const std::vector<SkinLook>& looks = SkinLooks();
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b)
            EXPECT_GE(Distance(looks[a].ground, looks[b].ground), 64.0) << looks[a].name << " and " << looks[b].name;
}

// The skin template made from a look: its behaviour's colours, and one scenery template per piece
// drawing the piece's mesh in the piece's colour.
TEST(SkinCatalogueTest, EachRegisteredSkinCarriesItsLook) {
    Engine engine;
    const std::vector<const ObjectTemplate*> skins = RegisterEnvironmentSkins(engine);
    // Fatal, because the loop pairs template i with look i and would otherwise read past the
    // shorter list.
    ASSERT_EQ(skins.size(), SkinLooks().size());
    for (size_t i = 0; i < skins.size(); ++i) {
        const SkinLook& look = SkinLooks()[i];
        SCOPED_TRACE(look.name);
        // The returned pointer is the very template the engine finds by the skin's name, not a
        // copy of it.
        EXPECT_EQ(skins[i], engine.FindTemplate(look.name));
        // The checks run on an instance, as the scene would use it, so they also show that the
        // colours survive instantiation.
        SceneObject& skin = engine.Instantiate(*skins[i]);
        const EnvironmentSkinBehavior* behaviour = skin.GetComponent<EnvironmentSkinBehavior>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->GroundColor(), Color::FromHex(look.ground));
        EXPECT_EQ(behaviour->PathColor(), Color::FromHex(look.path));
        EXPECT_EQ(behaviour->StaticColor(), Color::FromHex(look.statics));
        ASSERT_EQ(behaviour->environmentPieces.size(), look.scenery.size());
        for (size_t p = 0; p < look.scenery.size(); ++p) {
            // The behaviour holds its pieces as templates, so each one has to be instantiated
            // before its renderer can be looked at.
            SceneObject& piece = engine.Instantiate(behaviour->environmentPieces[p]);
            // An instance keeps its template's name as it is, with nothing appended.
            EXPECT_EQ(piece.Name(), look.scenery[p].name);
            const Renderer* renderer = piece.GetComponent<Renderer>();
            ASSERT_NE(renderer, nullptr);
            // The renderer refers to its mesh by a handle, which has to be turned back into the
            // name that the catalogue uses.
            EXPECT_EQ(engine.Rendering().MeshName(renderer->mesh), look.scenery[p].mesh);
            EXPECT_EQ(renderer->sharedMaterial->color, Color::FromHex(look.scenery[p].rgb));
        }
        const SkinLighting* lighting = skin.GetComponent<SkinLighting>();
        ASSERT_NE(lighting, nullptr);
        // Compares the whole light at once, including the optional clear colour.
        EXPECT_EQ(lighting->light, look.light);
    }
}

// Multiplies a light's colour by its strength, so that the product can be compared as one
// brightness. Nothing is clamped, and alpha is set to 1.
Color Scaled(Color colour, float by) { return {colour.r * by, colour.g * by, colour.b * by, 1.0f}; }

// Night reads as night: a dim cool key light over a dim ambient, under a dark sky, while the lamps
// and the fire shine brighter than by day and light the ground round them.
TEST(SkinCatalogueTest, TheNightIsLitByADimCoolMoonAndItsLampsShine) {
    const auto night = std::find_if(SkinLooks().begin(), SkinLooks().end(),
                                    [](const SkinLook& look) { return look.name == kNightSkin; });
    // The iterator is dereferenced on the next line, so a catalogue without the night skin must
    // stop the test here.
    ASSERT_NE(night, SkinLooks().end());
    const SkinLight& moon = night->light;
    const SkinLight day = Daylight();
    // Dim means less than half of the daylight's luminance, with the strength counted in: the
    // colour alone would miss a pale light turned down by its strength.
    EXPECT_LT(Luminance(Scaled(moon.sun, moon.sunStrength)), 0.5 * Luminance(Scaled(day.sun, day.sunStrength)));
    // Cool is tested as more blue than red, here for the key light and below for the sky.
    EXPECT_GT(moon.sun.b, moon.sun.r);
    EXPECT_LT(Luminance(moon.sky), 0.5 * Luminance(day.sky));
    EXPECT_GT(moon.sky.b, moon.sky.r);
    EXPECT_LT(Luminance(moon.ground), Luminance(day.ground));
    EXPECT_GT(moon.glow, day.glow);
    // The daylight's pool is zero, so any value above it is light that only the lamps add.
    EXPECT_GT(moon.glowPool, 0.0f);
    // The clear colour is optional and is dereferenced on the next line, so its absence has to end
    // the test.
    ASSERT_TRUE(moon.clear.has_value());
    EXPECT_LT(Luminance(*moon.clear), 0.02);
}

// The store sells every skin once, by its template, previewed by the skin's diorama; the skins that
// earlier builds sold keep their unique ids, since a player's save names products by them.
TEST(SkinCatalogueTest, TheStoreSellsEverySkinByItsTemplateAndKeepsTheSavedIds) {
    // The parsed products point at the templates in this map, so it is filled before the parsing
    // and must outlive the store.
    std::map<std::string, ObjectTemplate> templates;
    // The templates carry nothing but a name, which is all that the checks below read from them.
    templates[std::string(kStorePreviewRigTemplate)].name = kStorePreviewRigTemplate;
    for (const SkinLook& look : SkinLooks()) {
        templates[look.name].name = look.name;
        // Each skin has a second template for its preview, under a name derived from the skin's
        // own.
        templates[SkinPreviewName(look.name)].name = SkinPreviewName(look.name);
    }
    const Store::StoreDatabase store =
        Store::ParseStoreAsset(ShippedStoreAssetText(), kStoreAssetFileName, [&](std::string_view name) {
            // The map is keyed by std::string, so the view has to be copied into one for the
            // lookup.
            const auto it = templates.find(std::string(name));
            // A name that is not in the map resolves to null, and a product sold by it would fail
            // the checks below.
            return it == templates.end() ? nullptr : &it->second;
        });

    std::vector<std::string> sold;
    std::map<std::string, std::string> skinById;
    for (const Store::ProductData& product : store.products) {
        // Dummy products are skipped, so they count neither as sold skins nor as saved ids.
        if (product.isDummy) continue;
        SCOPED_TRACE(product.uniqueId);
        ASSERT_NE(product.productTemplate, nullptr);
        sold.push_back(product.productTemplate->name);
        skinById[product.uniqueId] = product.productTemplate->name;
        ASSERT_NE(product.PreviewTemplate(), nullptr);
        // The preview must belong to the same skin as the product, so a preview of another skin is
        // caught even though it exists.
        EXPECT_EQ(product.PreviewTemplate()->name, SkinPreviewName(product.productTemplate->name));
        const auto look = std::find_if(SkinLooks().begin(), SkinLooks().end(),
                                       [&](const SkinLook& l) { return l.name == product.productTemplate->name; });
        ASSERT_NE(look, SkinLooks().end());
        EXPECT_EQ(product.name, look->displayName);
        // Its thumbnail draws its skin's colours, found by the product, whatever the sprite is named.
        EXPECT_EQ(ThumbnailLook(product.OpenedSprite()), &*look);
        // The locked sprite leads to no look, so a skin that is not yet owned does not show its
        // colours.
        EXPECT_EQ(ThumbnailLook(product.LockedSprite()), nullptr);
    }
    std::vector<std::string> skins;
    for (const SkinLook& look : SkinLooks()) skins.push_back(look.name);
    // Comparing whole lists checks three things together: no skin is missing, none is sold twice,
    // and the store keeps the catalogue's order.
    EXPECT_EQ(sold, skins);
    // An id that is gone yields an empty name from the map here, so the check fails with a
    // readable message instead of stopping the test.
    EXPECT_EQ(skinById["environment.meadow"], kMeadowSkin);
    EXPECT_EQ(skinById["environment.desert"], kDesertSkin);
    EXPECT_EQ(skinById["environment.winter"], kSnowSkin);  // the Winter skin of earlier builds, renamed
}

// A player of an earlier build who owned and selected its Winter skin: the save keeps both under
// the product's unique id, which the Snow skin carries on, so the game comes back in the Snow skin.
TEST(SkinCatalogueTest, ASaveThatSelectedTheWinterSkinComesBackInTheSnowSkin) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("dunmoor_skins_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // This test has no fixture, so it clears its folder itself, here against leftovers and again
    // at the end.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GameSceneOptions options;
    options.saves.folder = folder;
    {
        HeadlessGame earlier(options);
        earlier.Step();
        SaveStore& saves = SaveStore::Of(earlier.GetEngine());
        // The selection is written straight into the save, without going through the store: the
        // value is the product's id, not the name of a skin. The key must be spelled exactly as
        // the store reads it.
        saves.GetString("Store Type: Environment").value = "environment.winter";
        // The skin must be owned as well as selected, as it would be in a real player's save.
        saves.Get<Store::ProductData::StoreItemSave>("Store Product:environment.winter").isUnlocked = true;
        // Quitting and leaving the block ends the first game before the next one reads the folder.
        earlier.Quit();
    }
    {
        HeadlessGame game(options);
        game.Step();
        // Fatal, because the next line goes through the pointer.
        ASSERT_NE(LevelController::EnvironmentSkin(game.GetEngine()), nullptr);
        EXPECT_EQ(LevelController::EnvironmentSkin(game.GetEngine())->GetSceneObject().Name(), kSnowSkin);
        // The save still speaks of the old id although the skin has another name, so nothing in
        // the player's save had to be converted.
        EXPECT_EQ(game.State()["store"]["selected"], "environment.winter");
        EXPECT_EQ(game.Errors(), std::vector<std::string>{});
    }
    std::filesystem::remove_all(folder);
}

// A small catalogue that uses every field, the base of the broken ones below.
json SampleCatalogue() {
    // The first skin gives every field of its light, the second gives no light at all, so one
    // sample covers both ways. The first ground colour mixes upper and lower case on purpose.
    return json::parse(R"({"skins": [
      {"name": "GreenSkin", "displayName": "Green", "ground": "#A1b2C3", "path": "#ffffff", "statics": "#000001",
       "scenery": [{"name": "GreenTree", "mesh": "tree_round", "color": "#102030"},
                   {"name": "GreenRock", "mesh": "rock", "color": "#405060"}],
       "light": {"sun": "#336699", "sunStrength": 0.5, "sky": "#112233", "ground": "#040506", "glow": 1.75,
                 "glowPool": 0.25, "clear": "#0a0b0c"}},
      {"name": "GreySkin", "displayName": "Grey", "ground": "#808080", "path": "#202020", "statics": "#606060",
       "scenery": [{"name": "GreyRock", "mesh": "rock", "color": "#707070"}]}]})");
}

TEST(SkinCatalogueTest, ReadsEverySkinAndPieceInFileOrder) {
    // The second argument is the name that error messages begin with. The text itself is passed
    // in, so no file is read.
    const std::vector<SkinLook> looks = ParseSkinCatalogue(SampleCatalogue().dump(), "skins.json");
    ASSERT_EQ(looks.size(), 2u);
    EXPECT_EQ(looks[0].name, "GreenSkin");
    EXPECT_EQ(looks[0].displayName, "Green");
    // Hex digits are read in either case: "#A1b2C3" gives 0xa1b2c3.
    EXPECT_EQ(looks[0].ground, 0xa1b2c3u);
    EXPECT_EQ(looks[0].path, 0xffffffu);
    // The leading zeros of "#000001" count as digits and leave the value 1.
    EXPECT_EQ(looks[0].statics, 0x000001u);
    ASSERT_EQ(looks[0].scenery.size(), 2u);
    EXPECT_EQ(looks[0].scenery[0].name, "GreenTree");
    EXPECT_EQ(looks[0].scenery[0].mesh, "tree_round");
    EXPECT_EQ(looks[0].scenery[0].rgb, 0x102030u);
    EXPECT_EQ(looks[0].scenery[1].name, "GreenRock");
    EXPECT_EQ(looks[1].name, "GreySkin");
    EXPECT_EQ(looks[1].path, 0x202020u);
    ASSERT_EQ(looks[1].scenery.size(), 1u);
    EXPECT_EQ(looks[1].scenery[0].mesh, "rock");
}

// Until skins had lights of their own every skin was drawn under these: the scene renderer's
// constants then. A skin that names no light must look as it did.
TEST(SkinCatalogueTest, ASkinThatNamesNoLightKeepsTheWarmDaylight) {
    const SkinLight daylight = Daylight();
    // Exact comparisons on purpose, since the values are assigned and not calculated. The
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(daylight.sun, (Color{0.80f, 0.71f, 0.58f, 1.0f}));
    EXPECT_EQ(daylight.sunStrength, 1.0f);
    EXPECT_EQ(daylight.sky, (Color{0.36f, 0.40f, 0.47f, 1.0f}));
    EXPECT_EQ(daylight.ground, (Color{0.30f, 0.25f, 0.20f, 1.0f}));
    EXPECT_EQ(daylight.glow, 1.1f);
    EXPECT_EQ(daylight.glowPool, 0.0f);
    EXPECT_FALSE(daylight.clear.has_value());
    // A light without a clear colour hands back the backdrop it is given; the next test shows the
    // other case.
    EXPECT_EQ(daylight.Backdrop(Color::FromHex(0x9cc3d5)), Color::FromHex(0x9cc3d5));

    const std::vector<SkinLook> looks = ParseSkinCatalogue(SampleCatalogue().dump(), "skins.json");
    // The sample's second skin has no "light" field, so all of its light must be the default.
    EXPECT_EQ(looks[1].light, daylight);
    const auto meadow = std::find_if(SkinLooks().begin(), SkinLooks().end(),
                                     [](const SkinLook& look) { return look.name == kMeadowSkin; });
    ASSERT_NE(meadow, SkinLooks().end());
    EXPECT_EQ(meadow->light, daylight);
}

// Each field of a light may be given alone; the ones left out stay the daylight's.
TEST(SkinCatalogueTest, ReadsASkinsLightAndKeepsTheDaylightsForWhatItLeavesOut) {
    // The light that the sample's first skin spells out. It serves as the expected value of the
    // first case and, in every case, of the skin that is left alone.
    SkinLight full = Daylight();
    full.sun = Color::FromHex(0x336699);
    full.sunStrength = 0.5f;
    full.sky = Color::FromHex(0x112233);
    full.ground = Color::FromHex(0x040506);
    full.glow = 1.75f;
    full.glowPool = 0.25f;
    full.clear = Color::FromHex(0x0a0b0c);
    // Starts from the daylight and applies one change, so each expected value names just the
    // fields its case gives. All the others are then compared with the daylight's.
    const auto daylightWith = [](auto change) {
        SkinLight light = Daylight();
        change(light);
        return light;
    };
    // The cases go from all fields through none to one or two at a time. They include the ends of
    // the ranges, a strength of 0, a pool of 1 and a glow of 3, written as whole numbers, which
    // must be accepted as well as fractions.
    const struct {
        const char* light;
        SkinLight expected;
    } cases[] = {
        {R"({"sun": "#336699", "sunStrength": 0.5, "sky": "#112233", "ground": "#040506", "glow": 1.75,
             "glowPool": 0.25, "clear": "#0a0b0c"})",
         full},
        {R"({})", Daylight()},
        {R"({"sun": "#ffcc88"})", daylightWith([](SkinLight& l) { l.sun = Color::FromHex(0xffcc88); })},
        {R"({"sunStrength": 0})", daylightWith([](SkinLight& l) { l.sunStrength = 0.0f; })},
        {R"({"sky": "#000000", "ground": "#FFFFFF"})", daylightWith([](SkinLight& l) {
             l.sky = Color::FromHex(0x000000);
             l.ground = Color::FromHex(0xffffff);
         })},
        {R"({"glowPool": 1, "glow": 3})", daylightWith([](SkinLight& l) {
             l.glowPool = 1.0f;
             l.glow = 3.0f;
         })},
        {R"({"clear": "#0e1430"})", daylightWith([](SkinLight& l) { l.clear = Color::FromHex(0x0e1430); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.light);
        // A fresh sample for each case, because the next line changes it.
        json catalogue = SampleCatalogue();
        // Only the second skin's light is set, so the check on the first skin shows that lights do
        // not spill from one skin to another.
        catalogue["skins"][1]["light"] = json::parse(c.light);
        const std::vector<SkinLook> looks = ParseSkinCatalogue(catalogue.dump(), "skins.json");
        EXPECT_EQ(looks[1].light, c.expected);
        EXPECT_EQ(looks[0].light, full);
    }
    // With a clear colour the backdrop passed in is ignored, and the clear colour comes back
    // instead.
    EXPECT_EQ(full.Backdrop(Color::FromHex(0x9cc3d5)), Color::FromHex(0x0a0b0c));
}

struct BrokenCatalogue {
    const char* what;
    // Edits the sample in place to spoil one thing, so it has to be given a fresh copy each time.
    std::function<void(json&)> breakIt;
    const char* message;  // how the refusal starts
};

// Each case spoils one field of a good catalogue and expects the refusal to give the file, the
// path to the field with indices counted from 0, and the reason. The path is what leads whoever
// edits the file to the mistake, so it is part of what must be kept.
TEST(SkinCatalogueTest, RefusesABrokenCatalogueNamingTheField) {
    const std::vector<BrokenCatalogue> cases = {
        {"no skins", [](json& c) { c["skins"] = json::array(); }, "skins.json: skins: must not be empty"},
        {"missing field", [](json& c) { c["skins"][1].erase("path"); }, "skins.json: skins[1].path: missing"},
        {"empty name", [](json& c) { c["skins"][0]["displayName"] = ""; },
         "skins.json: skins[0].displayName: must not be empty"},
        {"short colour", [](json& c) { c["skins"][0]["ground"] = "#12345"; },
         "skins.json: skins[0].ground: must be a colour \"#RRGGBB\", not \"#12345\""},
        {"colour with alpha", [](json& c) { c["skins"][1]["statics"] = "#11223344"; },
         "skins.json: skins[1].statics: must be a colour"},
        {"colour not hex", [](json& c) { c["skins"][0]["scenery"][1]["color"] = "#12345g"; },
         "skins.json: skins[0].scenery[1].color: must be a colour"},
        {"colour as a number", [](json& c) { c["skins"][0]["path"] = 0xffffff; },
         "skins.json: skins[0].path: must be a colour"},
        {"no scenery", [](json& c) { c["skins"][1]["scenery"] = json::array(); },
         "skins.json: skins[1].scenery: must not be empty"},
        {"scenery not a list", [](json& c) { c["skins"][1]["scenery"] = "rock"; },
         "skins.json: skins[1].scenery: must be an array"},
        {"duplicate skin", [](json& c) { c["skins"][1]["name"] = "GreenSkin"; },
         "skins.json: skins[1].name: \"GreenSkin\" names another skin too"},
        {"duplicate piece", [](json& c) { c["skins"][1]["scenery"][0]["name"] = "GreenTree"; },
         "skins.json: skins[1].scenery[0].name: \"GreenTree\" names another scenery piece too"},
        {"misspelt field", [](json& c) { c["skins"][0]["scenery"][0]["colour"] = "#102030"; },
         "skins.json: skins[0].scenery[0].colour: not a field of a scenery piece"},
        {"mesh not an id", [](json& c) { c["skins"][0]["scenery"][0]["mesh"] = "Tree Round"; },
         "skins.json: skins[0].scenery[0].mesh: must be a mesh id"},
        {"skin not an object", [](json& c) { c["skins"][1] = "GreySkin"; }, "skins.json: skins[1]: must be an object"},
        {"light not an object", [](json& c) { c["skins"][0]["light"] = "#ffffff"; },
         "skins.json: skins[0].light: must be an object, not \"#ffffff\""},
        {"misspelt light field", [](json& c) { c["skins"][0]["light"]["skyColour"] = "#102030"; },
         "skins.json: skins[0].light.skyColour: not a field of a skin's light"},
        {"light colour not hex", [](json& c) { c["skins"][0]["light"]["sky"] = "#10203"; },
         "skins.json: skins[0].light.sky: must be a colour \"#RRGGBB\", not \"#10203\""},
        {"clear colour with alpha", [](json& c) { c["skins"][0]["light"]["clear"] = "#10203040"; },
         "skins.json: skins[0].light.clear: must be a colour"},
        {"strength as text", [](json& c) { c["skins"][0]["light"]["sunStrength"] = "0.5"; },
         "skins.json: skins[0].light.sunStrength: must be a number, not \"0.5\""},
        {"negative strength", [](json& c) { c["skins"][0]["light"]["sunStrength"] = -0.25; },
         "skins.json: skins[0].light.sunStrength: must be from 0 to 2.0, not -0.25"},
        {"glow beyond white", [](json& c) { c["skins"][0]["light"]["glow"] = 3.5; },
         "skins.json: skins[0].light.glow: must be from 0 to 3.0, not 3.5"},
        {"pool beyond full", [](json& c) { c["skins"][0]["light"]["glowPool"] = 1.5; },
         "skins.json: skins[0].light.glowPool: must be from 0 to 1.0, not 1.5"},
    };
    for (const BrokenCatalogue& broken : cases) {
        SCOPED_TRACE(broken.what);
        json catalogue = SampleCatalogue();
        broken.breakIt(catalogue);
        // A plain try instead of the throw macro, because the message has to be read as well. An
        // exception of another type is not caught here and fails the test.
        try {
            ParseSkinCatalogue(catalogue.dump(), "skins.json");
            // Reached only if the reader accepts the broken text. It records a failure and lets
            // the remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const SkinCatalogueError& error) {
            // A find from the back that may only match at position 0 asks whether the message
            // starts with the expected text. A case can so leave out the end of a long message.
            EXPECT_EQ(std::string(error.what()).rfind(broken.message, 0), 0u) << error.what();
        }
    }
}

// Two skins that keep every rule of a shipped skin, the base of the broken ones below.
std::vector<SkinLook> RuledLooks() {
    // Both skins share these pieces. Repeated piece names are refused when the text is read, not
    // by the rules checked here, so the sharing does no harm.
    const std::vector<SceneryLook> pieces = {
        {"Tree", "tree_round", 0x3f7d3a}, {"Rock", "rock", 0x8d8a84}, {"Bush", "bush", 0x6aa84f}};
    // The two grounds differ by 60, 28 and 5 in their channels, a distance of about 66.4, just
    // over the 64 required. Changing either ground can easily break the good base itself.
    return {{"GreenSkin", "Green", 0x2e4a25, 0xf3e6c4, 0x1a2e14, pieces},
            {"RedSkin", "Red", 0x6a2e20, 0xf0f0e0, 0x4a1a10, pieces}};
}

// Like the broken catalogue above, but the damage is done to a look that has already been read,
// since the rules work on parsed skins and not on text.
struct BrokenLook {
    const char* what;
    std::function<void(SkinLook&)> breakIt;  // applied to the second skin
    const char* message;                     // how the refusal starts
};

TEST(SkinCatalogueTest, TheShippedRulesRefuseASkinTheBoardReadsBadlyInNamingTheField) {
    // The unchanged pair has to pass first, otherwise a refusal below would say nothing about the
    // field that was spoiled.
    EXPECT_NO_THROW(CheckSkinRules(RuledLooks(), kSkinCatalogueFileName));
    // Some cases break more than one rule, and the message shows which is checked first: a path of
    // #6a2e20 is also too close to the dark statics, yet the ground is named. The distances can be
    // worked out by hand: #3e5a35 and #2e4a25 differ by 16 in each channel, and the root of 3
    // times 256 is 27.71.
    const std::vector<BrokenLook> cases = {
        {"path like the ground", [](SkinLook& l) { l.path = 0x6a2e20; },
         "content/skins.json: skins[1].path: #6a2e20 has a contrast of 1.00 with the ground #6a2e20, below the 2.50"},
        {"path like the statics", [](SkinLook& l) { l.statics = 0xe0e0d0; },
         "content/skins.json: skins[1].path: #f0f0e0 has a contrast of 1.16 with the statics #e0e0d0"},
        {"track lost on the path",
         [](SkinLook& l) {
             // Ground and statics are darkened too, so that the grey path still stands out from
             // both and the check of the track is the one that refuses it.
             l.ground = 0x101010;
             l.statics = 0x303030;
             l.path = 0x8a8a8a;
         },
         "content/skins.json: skins[1].path: #8a8a8a shows neither the rails' steel #9aa3ad nor their sleepers"},
        {"gold lost on the path",
         [](SkinLook& l) {
             // Again a dark ground and dark statics keep the path's contrast with them high
             // enough. The path is the gold's own colour, hence the ratio of 1.00.
             l.ground = 0x1a2010;
             l.statics = 0x303a20;
             l.path = 0xf2c230;
         },
         "content/skins.json: skins[1].path: #f2c230 has a contrast of 1.00 with the gold #f2c230, below the 1.30"},
        {"statics like the ground", [](SkinLook& l) { l.statics = 0x6a3a20; },
         "content/skins.json: skins[1].statics: #6a3a20 is 12.00 from the ground #6a2e20"},
        {"ground like another skin's", [](SkinLook& l) { l.ground = 0x3e5a35; },
         "content/skins.json: skins[1].ground: #3e5a35 is 27.71 from the ground of GreenSkin #2e4a25"},
        {"too little scenery", [](SkinLook& l) { l.scenery.pop_back(); },
         "content/skins.json: skins[1].scenery: 2 pieces; a skin has 3 to 5"},
        {"too much scenery", [](SkinLook& l) { l.scenery.resize(6, l.scenery.front()); },
         "content/skins.json: skins[1].scenery: 6 pieces; a skin has 3 to 5"},
    };
    for (const BrokenLook& broken : cases) {
        SCOPED_TRACE(broken.what);
        // A new pair for each case, so the damage of one does not carry over into the next.
        std::vector<SkinLook> looks = RuledLooks();
        // The second skin is the one spoiled, which is why the messages name skins[1]. The rule
        // about similar grounds also names the earlier skin it clashes with.
        broken.breakIt(looks[1]);
        try {
            CheckSkinRules(looks, kSkinCatalogueFileName);
            ADD_FAILURE() << "accepted";
        } catch (const SkinCatalogueError& error) {
            // As above, only the start of the message is compared, so the cases may stop before
            // the limits that follow.
            EXPECT_EQ(std::string(error.what()).rfind(broken.message, 0), 0u) << error.what();
        }
    }
}

TEST(SkinCatalogueTest, RefusesTextThatIsNoJson) {
    // The second was found by the skins reader's fuzzer: the parser's out_of_range escaped the reader.
    for (const char* text : {"{\"skins\": [", "1e400"}) {
        // The first text simply breaks off. The second is well formed, but its number lies beyond
        // the largest double, about 1.8e308, so it fails in the conversion and not in the syntax.
        SCOPED_TRACE(text);
        // Two checks in one: the inner handler reads the message, and the macro checks the type of
        // what leaves the block. An exception of another type passes the inner handler by and
        // fails the macro.
        EXPECT_THROW(
            {
                try {
                    ParseSkinCatalogue(text, "skins.json");
                } catch (const SkinCatalogueError& error) {
                    // The fault lies in the text as a whole, so the message gives the root in the
                    // place where other refusals give a field.
                    EXPECT_EQ(std::string(error.what()).rfind("skins.json: (root): not valid JSON", 0), 0u)
                        << error.what();
                    // Throws the same exception on. Without this the macro would see no exception
                    // and report a failure.
                    throw;
                }
            },
            SkinCatalogueError);
    }
}

}  // namespace
}  // namespace Kelvane::Dunmoor
