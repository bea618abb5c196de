// Every label reads against what lies behind it, on every skin: a contrast of at least 4.5 to 1 between
// its colour and its outline's, or, for a label without one, the panels behind it laid over the skin's
// brightest colour (the scene shows through wherever no panel covers it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/graphic.h"
#include "platform/framework/ui/pointer_router.h"
#include "scene/environment_skins.h"
#include "scene/headless_game.h"

namespace Kelvane::Dunmoor {
namespace {

// Relative luminance of an sRGB colour, as contrast ratios are defined.
float Luminance(Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float Contrast(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(Color under, Color over) {
    const auto mix = [&](float u, float o) { return u + (o - u) * over.a; };
    return {mix(under.r, over.r), mix(under.g, over.g), mix(under.b, over.b), 1.0f};
}

// The brightest of what a skin's scene shows: its ground, path and scenery, and its sky's light.
Color BrightestOf(const SkinLook& skin) {
    std::vector<Color> colours = {Color::FromHex(skin.ground), Color::FromHex(skin.path), Color::FromHex(skin.statics),
                                  skin.light.sky};
    for (const SceneryLook& piece : skin.scenery) colours.push_back(Color::FromHex(piece.rgb));
    return *std::max_element(colours.begin(), colours.end(),
                             [](Color a, Color b) { return Luminance(a) < Luminance(b); });
}

// What a label without an outline is read against: the plain panels of it and of every object above it
// (a sprite is a picture, not a panel), laid over the scene from the outermost in.
Color Behind(const TextLabel& label, Color scene) {
    std::vector<const Image*> panels;
    for (const Transform* t = &label.GetSceneObject().GetTransform(); t != nullptr; t = t->Parent()) {
        const Image* image = t->Object().GetComponent<Image>();
        if (image && image->Enabled() && image->sprite.empty()) panels.push_back(image);
    }
    Color behind = scene;
    for (auto it = panels.rbegin(); it != panels.rend(); ++it) behind = Over(behind, (*it)->color);
    return behind;
}

std::vector<const TextLabel*> Labels(HeadlessGame& game) {
    std::vector<const TextLabel*> labels;
    for (const Canvas* canvas : game.Scene().Objects().pages.router->canvases) {
        for (const TextLabel* label : canvas->GetSceneObject().GetComponentsInChildren<TextLabel>(true))
            labels.push_back(label);
    }
    return labels;
}

TEST(LabelContrastTest, EveryLabelReadsAgainstItsOutlineOrThePanelsBehindItOnEverySkin) {
    HeadlessGame game;
    game.Seconds(1.0f);
    // The store's cells are made when it opens: open it, so that their labels are checked too.
    ASSERT_TRUE(game.TapButton("storeButton"));
    game.Seconds(1.5f);
    const std::vector<const TextLabel*> labels = Labels(game);
    ASSERT_GT(labels.size(), 20u);
    for (const SkinLook& skin : SkinLooks()) {
        const Color scene = BrightestOf(skin);
        for (const TextLabel* label : labels) {
            const bool outlined = label->outline.a >= 1.0f;
            const Color against = outlined ? label->outline : Behind(*label, scene);
            EXPECT_GE(Contrast(label->color, against), 4.5f)
                << skin.name << ": \"" << label->text << "\" (" << label->GetSceneObject().Name() << ")"
                << (outlined ? " against its outline" : " against the panels behind it");
        }
    }
}

// The rule above holds because it is checked against what the scene shows: the page's own white
// would fail over the snow, without an outline.
TEST(LabelContrastTest, AWhiteLabelWithoutAnOutlineFailsOverTheBrightestSnow) {
    const SkinLook* snow = nullptr;
    for (const SkinLook& skin : SkinLooks())
        if (skin.name == kSnowSkin) snow = &skin;
    ASSERT_NE(snow, nullptr);
    EXPECT_LT(Contrast(Color::FromHex(0xFFF6E6), BrightestOf(*snow)), 1.5f);
}

}  // namespace
}  // namespace Kelvane::Dunmoor
