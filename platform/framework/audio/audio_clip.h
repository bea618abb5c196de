#pragma once
// Sound clips. A clip is authored data named after its sound file; the backend loads it.
// The game's sounds have roles, and the audio settings hold one clip per role.
#include <cstdint>
#include <string>

namespace Kelvane {

struct AudioClip {
    std::string name;  // the sound's file stem, for the backend
};

enum class SoundRole : int32_t {
    Swipe = 0,
    ButtonClick = 1,
    CartMovement = 2,
    CoinAppear = 3,
    CoinCollect = 4,
};

inline constexpr int32_t kSoundRoleCount = 5;

}  // namespace Kelvane
