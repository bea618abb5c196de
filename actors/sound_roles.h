#pragma once
// The game's sounds by role, and the clip each role plays. The framework's audio service plays
// whatever clip it is handed; which sound a swipe, a refused swipe, the cart or a coin makes is
// the game's choice.
//
//   AudioService::Of(engine).PlaySound(sounds.Sound(SoundRole::Swipe), 0.8f, 1.0f);
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/framework/audio/audio_clip.h"

namespace Kelvane::Dunmoor {

enum class SoundRole : int32_t {
    Swipe = 0,
    ButtonClick = 1,
    CartMovement = 2,
    CoinAppear = 3,
    CoinCollect = 4,
    // A swipe that cannot move anything: the blocked tile bumps against the hole.
    Refusal = 5,
};

inline constexpr size_t kSoundRoleCount = 6;

// One clip per role, in the order of the roles.
struct SoundSettings {
    std::array<AudioClip, kSoundRoleCount> sounds{{
        {"swipe"},
        {"button_click"},
        {"cart_movement"},
        {"coin_appear"},
        {"coin_collect"},
        {"refusal"},
    }};

    const AudioClip& Sound(SoundRole role) const { return sounds[size_t(role)]; }
    AudioClip& Sound(SoundRole role) { return sounds[size_t(role)]; }
};

static_assert(size_t(SoundRole::Refusal) + 1 == kSoundRoleCount, "one clip for every role");

// The game's sound set, kept by the engine so that every part of the game plays the same clips.
class GameSounds : public EngineService {
public:
    SoundSettings settings;

    // The engine's sound set, added with the default clips on first use.
    static GameSounds& Of(Engine& engine) {
        if (GameSounds* sounds = engine.FindService<GameSounds>()) return *sounds;
        return engine.AddService<GameSounds>();
    }
};

}  // namespace Kelvane::Dunmoor
