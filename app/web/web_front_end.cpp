#include "app/web/web_front_end.h"

#include <algorithm>
#include <cmath>

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "app/web/touch_input.h"

namespace Kelvane::App {
namespace {

constexpr int kInitialWidth = 540;
constexpr int kInitialHeight = 960;
// Beyond 2 device pixels per CSS pixel the text gains little and phones pay in fill rate.
constexpr double kMaxPixelRatio = 2.0;

}  // namespace

// Whether pre.js mounted the save folder on IndexedDB before main (the save store writes there).
EM_JS(int, SaveFolderOnIndexedDb, (), {
    try {
        return FS.lookupPath('/save').node.mount.type === IDBFS ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

WebFrontEnd::WebFrontEnd(std::vector<unsigned char> fontData) : frontEnd_("web", std::move(fontData)) {}

bool WebFrontEnd::Start(std::string& error) {
    if (!window_.Open(kInitialWidth, kInitialHeight, "Dunmoor", frontEnd_.Pointer(), error)) return false;
    FitCanvas();
    if (!frontEnd_.Start(error)) return false;
    ListenForTouches(frontEnd_.Pointer());
    emscripten_set_main_loop_arg(&WebFrontEnd::RunFrame, this, 0, EM_FALSE);
    return true;
}

void WebFrontEnd::FitCanvas() {
    double cssWidth = 0.0, cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, kMaxPixelRatio);
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    int current = 0, currentHeight = 0;
    window_.FramebufferSize(current, currentHeight);
    if (width != current || height != currentHeight) glfwSetWindowSize(window_.Handle(), width, height);
}

void WebFrontEnd::RunFrame(void* self) { static_cast<WebFrontEnd*>(self)->Frame(); }

void WebFrontEnd::Frame() {
    FitCanvas();
    int width = 0, height = 0;
    window_.FramebufferSize(width, height);
    frontEnd_.Frame(width, height);
}

const std::string& WebFrontEnd::Status() {
    nlohmann::json status = frontEnd_.Status();
    status["saveFolder"] = SaveFolderOnIndexedDb() != 0 ? "indexeddb" : "missing";
    status_ = status.dump();
    return status_;
}

}  // namespace Kelvane::App
