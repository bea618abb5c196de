// The frame pacing grid, on made-up moments: no test here waits for real time.
#include <gtest/gtest.h>

#include <chrono>

#include "app/frame_pacer.h"

namespace Kelvane::App {
namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

TEST(FramePacerTest, FramesThatEndEarlyWaitForTheNextTickOfTheGrid) {
    FramePacer pacer(50);  // 20 ms ticks
    const Clock::time_point t0{};
    const struct {
        int endsAtMs;
        int nextAtMs;
    } frames[] = {
        {0, 0},      // the first frame starts the grid
        {3, 20},     // quick frames wait for their tick
        {24, 40},    // (a frame of 4 ms)
        {55, 60},    // (of 15 ms)
        {85, 85},    // a frame over its tick starts the next at once...
        {92, 100},   // ...and the grid is kept
        {400, 400},  // after a long sleep the grid starts again
        {405, 420},  // (and is kept from there)
    };
    for (const auto& f : frames)
        EXPECT_EQ(pacer.NextFrameAt(t0 + milliseconds(f.endsAtMs)), t0 + milliseconds(f.nextAtMs)) << f.endsAtMs;
}

}  // namespace
}  // namespace Kelvane::App
