#pragma once
// Lights in test failures as their numbers, not as bytes.
#include <ostream>

#include "scene/skin_light.h"

namespace Kelvane::Dunmoor {

inline void PrintTo(const SkinLight& light, std::ostream* out) {
    const auto colour = [&](const char* name, Color c) {
        *out << name << " (" << c.r << ", " << c.g << ", " << c.b << ") ";
    };
    colour("sun", light.sun);
    *out << "x " << light.sunStrength << ", ";
    colour("sky", light.sky);
    colour("ground", light.ground);
    *out << "glow " << light.glow << ", pool " << light.glowPool;
    if (light.clear) colour(", clear", *light.clear);
}

}  // namespace Kelvane::Dunmoor
