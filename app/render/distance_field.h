#pragma once
// A signed distance field from an anti-aliased coverage bitmap, for distance-field glyphs. Each texel
// becomes its distance to the outline, 128 on it, rising inside and falling outside by 128 over
// `spread` texels. The outline is found where coverage crosses one half, to a fraction of a texel from
// the partly covered texels' coverage; the distance to it propagates by two raster sweeps that carry
// each texel's nearest outline texel (dead reckoning). That is linear in the texels, where measuring
// every texel against every curve of the outline is not: a label face bakes in milliseconds.
#include <span>
#include <vector>

namespace Kelvane::App {

// coverage holds width * height values (0 empty .. 255 covered), rows top down.
std::vector<unsigned char> DistanceFieldFromCoverage(std::span<const unsigned char> coverage, int width, int height,
                                                     float spread);

}  // namespace Kelvane::App
