#pragma once
// A piece of scenery around the board (and the base of the mine entrance): appears after a short
// random delay whenever it is enabled, and hides when the board's pieces are sent away at the end
// of a level (BoardEvents::OnDisableEnvironment), for as long as it is enabled.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace Kelvane {
class Animator;
}

namespace Kelvane::Dunmoor {

class EnvironmentBehaviour : public Component {
public:
    // The longest wait before "Appear", in seconds of game time.
    static constexpr float kMaxAppearDelay = 0.7f;

    Animator* animator = nullptr;
    int32_t appearParameter = 0;
    int32_t hideParameter = 0;

    // Waits a random time from 0 to kMaxAppearDelay, then plays "Appear".
    Routine DelayedAppearingAnimation();
    void OnEnvironmentHide();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace Kelvane::Dunmoor
