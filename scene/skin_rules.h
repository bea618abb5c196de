#pragma once
// What a skin of the shipped catalogue must be beyond a well-formed entry (ParseSkinCatalogue
// checks the form): a palette the board reads clearly in, a ground no other skin has, and a
// handful of scenery pieces. SkinLooks() applies them to content/skins.json, so a skin that breaks
// one stops every program at its first look at the skins, with a message naming the field.
//
// The path tiles carry the rails and the gold, so they must stand out from the ground strips and
// the fixed ground around them, and the track (steel on wooden sleepers, the same in every skin)
// and the gold must show on them. Contrast is the ratio of relative luminances as accessibility
// guidelines define it (1: none, 21: black on white); a distance is between the colours' RGB bytes.
#include <cstddef>
#include <string_view>
#include <vector>

#include "scene/environment_skins.h"

namespace Kelvane::Dunmoor {

inline constexpr double kPathContrast = 2.5;      // path against the ground, statics and the track
inline constexpr double kGoldContrast = 1.3;      // gold against the path
inline constexpr double kStaticsDistance = 24.0;  // fixed ground from the ground strips
inline constexpr double kGroundsDistance = 64.0;  // one skin's ground from another's
inline constexpr size_t kFewestSceneryPieces = 3;
inline constexpr size_t kMostSceneryPieces = 5;

double Contrast(uint32_t rgb, uint32_t otherRgb);
double ColourDistance(uint32_t rgb, uint32_t otherRgb);

// Throws SkinCatalogueError "<fileName>: skins[i].<field>: <problem>" for the first skin (in file
// order) that breaks a rule; the ground rule names the later of two skins.
void CheckSkinRules(const std::vector<SkinLook>& looks, std::string_view fileName);

}  // namespace Kelvane::Dunmoor
