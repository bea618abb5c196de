#pragma once
// The audio settings: the sound set (one clip per role) and the vibration durations.
#include <array>
#include <cstdint>

#include "platform/framework/audio/audio_clip.h"

namespace Kelvane {

struct AudioSettings {
    std::array<AudioClip, kSoundRoleCount> sounds{{
        {"swipe"},
        {"button_click"},
        {"cart_movement"},
        {"coin_appear"},
        {"coin_collect"},
    }};
    // Milliseconds: a tick after each tile move, a longer buzz when a level is solved.
    int32_t shortVibration = 20;
    int32_t longVibration = 120;

    const AudioClip& Sound(SoundRole role) const { return sounds[size_t(role)]; }
    AudioClip& Sound(SoundRole role) { return sounds[size_t(role)]; }
};

}  // namespace Kelvane
