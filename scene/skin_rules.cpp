/*
 * Holds a list of skins to the palette and scenery rules and throws SkinCatalogueError at the
 * first one broken. CheckSkinRules takes the skins in order, measures their colours with Contrast
 * or ColourDistance, and passes what falls short to Fail, which joins the file, skin index, field
 * and problem into the message. Nothing is changed or collected, so a list with several faults
 * reports one at a time.
 */
#include "scene/skin_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "scene/board_materials.h"

namespace Kelvane::Dunmoor {

namespace {

// Undoes the sRGB curve on each byte before weighting it. The weights add up to 1, so black gives
// 0 and white gives 1.
double Luminance(uint32_t rgb) {
    const auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const auto channel = [&](int shift) { return linear(double((rgb >> shift) & 0xFF) / 255.0); };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

// The mask keeps the text to six digits, so '#', the digits and the terminator fill the 8 chars
// exactly.
std::string Hex(uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", unsigned(rgb & 0xFFFFFF));
    return text;
}

// Rounds for the message only: the rules compare the full value.
std::string Figure(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

[[noreturn]] void Fail(std::string_view file, size_t skin, std::string_view field, const std::string& problem) {
    throw SkinCatalogueError(std::string(file) + ": skins[" + std::to_string(skin) + "]." + std::string(field) + ": " +
                             problem);
}

// A contrast exactly equal to `least` passes.
void CheckContrast(std::string_view file, size_t skin, std::string_view field, uint32_t rgb, uint32_t against,
                   std::string_view what, double least) {
    const double contrast = Contrast(rgb, against);
    if (contrast < least)
        Fail(file, skin, field,
             Hex(rgb) + " has a contrast of " + Figure(contrast) + " with " + std::string(what) + " " + Hex(against) +
                 ", below the " + Figure(least) + " the board needs to read clearly");
}

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. The 0.05 keeps
// the divisor above zero: white against black is 1.05 / 0.05 = 21.
double Contrast(uint32_t rgb, uint32_t otherRgb) {
    const double a = Luminance(rgb);
    const double b = Luminance(otherRgb);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double ColourDistance(uint32_t rgb, uint32_t otherRgb) {
    double sum = 0;
    for (int shift : {16, 8, 0}) {
        // Each byte becomes a double before the subtraction, as unsigned values would wrap when
        // the second is larger.
        const double d = double((rgb >> shift) & 0xFF) - double((otherRgb >> shift) & 0xFF);
        sum += d * d;
    }
    return std::sqrt(sum);
}

void CheckSkinRules(const std::vector<SkinLook>& looks, std::string_view file) {
    for (size_t i = 0; i < looks.size(); ++i) {
        const SkinLook& look = looks[i];
        CheckContrast(file, i, "path", look.path, look.ground, "the ground", kPathContrast);
        CheckContrast(file, i, "path", look.path, look.statics, "the statics", kPathContrast);
        // The track is two colours: either standing out draws it.
        if (std::max(Contrast(look.path, kRailMetalRgb), Contrast(look.path, kRailSleepersRgb)) < kPathContrast)
            Fail(file, i, "path",
                 Hex(look.path) + " shows neither the rails' steel " + Hex(kRailMetalRgb) + " nor their sleepers " +
                     Hex(kRailSleepersRgb) + " with a contrast of " + Figure(kPathContrast));
        CheckContrast(file, i, "path", look.path, kGoldRgb, "the gold", kGoldContrast);
        // Fixed ground is a shade of its own, not a second path or a hole in the ground.
        if (const double apart = ColourDistance(look.ground, look.statics); apart < kStaticsDistance)
            Fail(file, i, "statics",
                 Hex(look.statics) + " is " + Figure(apart) + " from the ground " + Hex(look.ground) +
                     ", closer than the " + Figure(kStaticsDistance) + " that tells fixed ground from the strips");
        // Only earlier skins are compared, so each pair is measured once.
        for (size_t j = 0; j < i; ++j)
            if (const double apart = ColourDistance(look.ground, looks[j].ground); apart < kGroundsDistance)
                Fail(file, i, "ground",
                     Hex(look.ground) + " is " + Figure(apart) + " from the ground of " + looks[j].name + " " +
                         Hex(looks[j].ground) + ", closer than the " + Figure(kGroundsDistance) +
                         " that tells two skins apart");
        // Both limits are allowed.
        if (look.scenery.size() < kFewestSceneryPieces || look.scenery.size() > kMostSceneryPieces)
            Fail(file, i, "scenery",
                 std::to_string(look.scenery.size()) + " pieces; a skin has " + std::to_string(kFewestSceneryPieces) +
                     " to " + std::to_string(kMostSceneryPieces));
    }
}

}  // namespace Kelvane::Dunmoor
