#pragma once
// The frame both front ends run, natively from the GLFW event loop and on the web from
// emscripten_set_main_loop: the pointer snapshot and clamped real time go to the engine, the engine steps,
// and the screen is drawn. A frame that throws is logged once and the error screen replaces the scene.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "app/frame_timer.h"
#include "app/pointer_feed.h"
#include "app/status_screen.h"

namespace Kelvane::App {

class FrontEnd {
public:
    // platformName labels the screen ("native", "web").
    FrontEnd(std::string platformName, std::vector<unsigned char> fontData);

    // Needs a current GL context. False with the reason in error.
    bool Start(std::string& error);
    void Frame(int framebufferWidth, int framebufferHeight);
    void Release() { screen_.Release(); }

    PointerFeed& Pointer() { return pointer_; }
    Engine& GetEngine() { return engine_; }
    uint64_t FramesDrawn() const { return framesDrawn_; }
    const std::string& Failure() const { return failure_; }
    bool Failed() const { return !failure_.empty(); }

    // Makes the engine's frame `frame` (or the next one, if that has passed) throw, as faulty game code would.
    void FailAtFrame(uint64_t frame);

    // Counts, at the end of the next frame, the pixels that differ from the background (browser test).
    void RequestPixelProbe() { probeRequested_ = true; }
    // For the browser test and for debugging: frame counts, the last pointer snapshot, the probe result.
    nlohmann::json Status() const;

private:
    struct PointerTally {
        uint64_t presses = 0;
        uint64_t releases = 0;
        uint64_t touchesBegan = 0;
        uint64_t touchesEnded = 0;
        PointerFrame last;
    };

    void StepEngine(int width, int height);
    std::string PointerLine() const;

    std::string platformName_;
    std::string glVersion_;
    Engine engine_;
    FrameTimer timer_;
    PointerFeed pointer_;
    PointerTally tally_;
    StatusScreen screen_;
    std::string failure_;
    uint64_t framesDrawn_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool probeRequested_ = false;
    int64_t probedPixels_ = -1;
};

}  // namespace Kelvane::App
