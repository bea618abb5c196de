#pragma once
// The tap-to-play surface over the board: every press counts as the player's first touch.
#include "platform/framework/ui/pointer_target.h"

namespace Kelvane::Dunmoor {

class TapToPlayButton : public PointerTarget {
public:
    void OnPointerDown() override;
};

}  // namespace Kelvane::Dunmoor
