#pragma once
// The browser front end: the shared frame driven by emscripten_set_main_loop, a canvas backbuffer kept at
// the canvas's CSS size times the device pixel ratio, and touches from the html5 callbacks.
#include <cstdint>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "app/glfw_window.h"

namespace Kelvane::App {

class WebFrontEnd {
public:
    // The running front end, for the functions the page's script calls.
    static inline WebFrontEnd* instance = nullptr;

    explicit WebFrontEnd(std::vector<unsigned char> fontData);

    // Opens the canvas context and starts the main loop; false with the reason in error.
    bool Start(std::string& error);
    const std::string& Status();
    void RequestPixelProbe() { frontEnd_.RequestPixelProbe(); }
    void FailAtFrame(uint64_t frame) { frontEnd_.FailAtFrame(frame); }

private:
    static void RunFrame(void* self);
    void Frame();
    void FitCanvas();

    FrontEnd frontEnd_;
    GlfwWindow window_;
    std::string status_;
};

}  // namespace Kelvane::App
