#pragma once
// The audio settings the service itself uses: the vibration durations. The clips are the
// game's, chosen where it plays them.
#include <cstdint>

namespace Kelvane {

struct AudioSettings {
    // Milliseconds: a tick after each tile move, a longer buzz when a level is solved.
    int32_t shortVibration = 20;
    int32_t longVibration = 120;
};

}  // namespace Kelvane
