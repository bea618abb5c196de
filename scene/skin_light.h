#pragma once
// How a skin is lit: a key light from the upper left (the sun, or the moon), an ambient that runs
// from the sky's colour on faces turned up to the ground's on faces turned down, how brightly the
// pieces' self-lit parts shine (lantern glass, flames, the route marker) and light the ground round
// them, and the colour the camera clears to behind the world. A skin that says nothing of its light is lit by Daylight.
#include <optional>

#include "platform/engine/math.h"

namespace Kelvane::Dunmoor {

struct SkinLight {
    Color sun{0.80f, 0.71f, 0.58f, 1.0f};
    float sunStrength = 1.0f;  // the key light is sun * sunStrength
    Color sky{0.36f, 0.40f, 0.47f, 1.0f};
    Color ground{0.30f, 0.25f, 0.20f, 1.0f};
    // How bright a self-lit part is against its own colour (1: exactly its colour).
    float glow = 1.1f;
    // How strongly self-lit pieces (lanterns, a campfire) light the ground round them, in their own
    // colour: 0 in daylight, where such a pool would not show.
    float glowPool = 0.0f;
    // None: the camera's own background.
    std::optional<Color> clear;

    // What a camera whose own background is `camera` clears to in this light.
    Color Backdrop(Color camera) const { return clear.value_or(camera); }

    friend bool operator==(const SkinLight&, const SkinLight&) = default;
};

// The warm noon every skin had before skins had lights of their own.
inline SkinLight Daylight() { return {}; }

}  // namespace Kelvane::Dunmoor
