#pragma once
// A component that throws from its per-frame step once the engine reaches a given frame. It exists to
// prove, natively (--fail-at-frame) and in browsers (dunmoor_fail_at_frame), that an error thrown by
// game code reaches the front end's top-level catch and ends on the error screen, not in a dead page.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"

namespace Kelvane::App {

class FrameFault : public Component {
public:
    explicit FrameFault(uint64_t frame) : frame_(frame) {}

protected:
    void Update() override {
        if (GetEngine().GetClock().FrameCount() < frame_) return;
        throw std::runtime_error("deliberate failure at frame " + std::to_string(frame_) + " (a test of the error screen)");
    }

private:
    uint64_t frame_;
};

}  // namespace Kelvane::App
