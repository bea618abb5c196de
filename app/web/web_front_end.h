#pragma once
// The browser front end: the shared frame driven by emscripten_set_main_loop, a canvas backbuffer kept at
// the canvas's CSS size times the device pixel ratio, and touches from the html5 callbacks. The save lives
// in /save, which pre.js fills before main from IndexedDB or its newer local copy; every write updates the
// local copy at once and starts the copy to IndexedDB, and the page going hidden (switching apps on a
// phone, the last moment a page is sure to be alive) writes the save.
#include <cstdint>
#include <string>
#include <vector>

#include <emscripten/html5.h>

#include "app/front_end.h"
#include "app/glfw_window.h"

namespace Kelvane::App {

class WebFrontEnd {
public:
    explicit WebFrontEnd(std::vector<unsigned char> fontData);

    // Opens the canvas context and starts the main loop; false with the reason in error.
    bool Start(std::string& error);
    const std::string& Status();
    void RequestPixelProbe() { frontEnd_.RequestPixelProbe(); }
    void FailAtFrame(uint64_t frame) { frontEnd_.FailAtFrame(frame); }
    // The page's pagehide and pageshow events. A page kept in the back-forward cache may come back:
    // it is paused, not quitting.
    void PageHidden(bool mayComeBack);
    void PageShown(bool cameBack);

private:
    static void RunFrame(void* self);
    static void OnWakeTimer(void* self);
    static EM_BOOL OnResize(int eventType, const EmscriptenUiEvent* event, void* self);
    // While nothing moves the main loop is paused: no animation frames are asked for until input,
    // a resize, the page showing again or the earliest timer resumes it.
    void PauseWhileIdle();
    void Resume();
    static EM_BOOL OnVisibilityChange(int eventType, const EmscriptenVisibilityChangeEvent* event, void* self);
    void Frame();
    void FitCanvas();

    FrontEnd frontEnd_;
    GlfwWindow window_;
    std::string status_;
    bool paused_ = false;
    long wakeTimer_ = 0;  // 0: none set
};

}  // namespace Kelvane::App
