#pragma once
// Real time between frames as the engine takes it: clamped, so that a stall (a breakpoint, a hidden tab,
// a slow first frame) arrives as one long frame instead of a jump that skips the game ahead.
#include <algorithm>
#include <chrono>
#include <optional>

namespace Kelvane::App {

class FrameTimer {
public:
    static constexpr float kMaxFrameSeconds = 0.1f;

    // Seconds since the previous call, at most maxSeconds; 0 on the first call. A front end that
    // slept while nothing moved allows the whole sleep: no motion is skipped, and timed waits
    // (which it slept until) end on time.
    float Tick(float maxSeconds = kMaxFrameSeconds) {
        const auto now = std::chrono::steady_clock::now();
        const float elapsed = last_ ? std::chrono::duration<float>(now - *last_).count() : 0.0f;
        last_ = now;
        return std::clamp(elapsed, 0.0f, std::max(maxSeconds, kMaxFrameSeconds));
    }

private:
    std::optional<std::chrono::steady_clock::time_point> last_;
};

}  // namespace Kelvane::App
