#pragma once
// At most one frame per tick of a fixed grid (1/60 s), for drivers that ignore the swap interval
// (Mesa's software renderer under Xvfb swaps at once): without it the loop draws as fast as the CPU
// allows. Where the swap waits for the display, a frame ends after its tick and nothing sleeps.
#include <chrono>

namespace Kelvane::App {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond = 60)
        : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

    // Given the moment a frame ended, the moment the next may start: the next tick after the
    // previous one, or `now` for the first frame and for a frame that ended a whole tick late (after
    // a stall or a sleep while nothing moved the grid starts again from there, rather than
    // hurrying frames to catch up).
    Clock::time_point NextFrameAt(Clock::time_point now) {
        if (!started_ || now >= tick_ + 2 * period_) {
            started_ = true;
            tick_ = now;
            return now;
        }
        tick_ += period_;
        return tick_ > now ? tick_ : now;
    }

private:
    Clock::duration period_;
    // A flag beside a plain time rather than an optional: g++ 12 warns that an optional time point
    // may be read uninitialised where it cannot be.
    bool started_ = false;
    Clock::time_point tick_{};  // the start of the frame now running, on the grid
};

}  // namespace Kelvane::App
