#pragma once
// Frame time. The front ends feed real elapsed time (clamped), tests feed fixed steps.
// Totals accumulate in double so long sessions don't drift; readings are 32-bit floats.
#include <cstdint>

namespace Kelvane {

class Clock {
public:
    // Starts a new frame of unscaled length `unscaledDelta` seconds.
    void Advance(float unscaledDelta) {
        unscaledDelta_ = unscaledDelta < 0.0f ? 0.0f : unscaledDelta;
        delta_ = unscaledDelta_ * timeScale_;
        unscaledTime_ += unscaledDelta_;
        time_ += delta_;
        ++frameCount_;
    }

    float Time() const { return float(time_); }
    float UnscaledTime() const { return float(unscaledTime_); }
    double TimePrecise() const { return time_; }
    double UnscaledTimePrecise() const { return unscaledTime_; }
    float DeltaTime() const { return delta_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    // Number of frames started so far; 0 before the first.
    uint64_t FrameCount() const { return frameCount_; }

private:
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    uint64_t frameCount_ = 0;
};

}  // namespace Kelvane
