// The web front end's entry point. pre.js has filled the save folder (/save) and fetched the font into /fonts
// before main runs. main returns after starting the main loop, and the runtime stays alive for it.
#include <emscripten/console.h>
#include <emscripten/emscripten.h>

#include <string>

#include "app/file_bytes.h"
#include "app/web/web_front_end.h"

namespace {

constexpr const char* kFontPath = "/fonts/dunmoor.ttf";

// The running front end, for the exported functions below: the page's script calls them by name
// (Module.ccall) with plain numbers and no user data, so they have no other way to reach it. (The
// main loop and the html5 callbacks are handed it as their user-data pointer instead.) Set by main
// as it starts the front end and cleared if that fails; the front end is a static of main that
// lives on with the main loop, as long as the page.
Kelvane::App::WebFrontEnd* running = nullptr;

}  // namespace

// The page's message line (index.html); an empty text hides it.
EM_JS(void, ShowPageMessage, (const char* text), {
    if (window['dunmoorShowMessage']) window['dunmoorShowMessage'](UTF8ToString(text));
});

extern "C" {

// For the page's script and the browser tests: Module.ccall('dunmoor_status', 'string').
EMSCRIPTEN_KEEPALIVE const char* dunmoor_status() { return running != nullptr ? running->Status().c_str() : "{}"; }

// Counts the drawn pixels at the end of the next frame; the count appears in the status as probedPixels.
EMSCRIPTEN_KEEPALIVE void dunmoor_probe() {
    if (running != nullptr) running->RequestPixelProbe();
}

// Makes engine frame `frame` throw, as faulty game code would: the browser test checks that the error is
// caught at the top of the frame and the error screen appears.
EMSCRIPTEN_KEEPALIVE void dunmoor_fail_at_frame(double frame) {
    if (running != nullptr && frame >= 0.0) running->FailAtFrame(uint64_t(frame));
}

// The page's pagehide and pageshow events (web_front_end.cpp listens for them).
EMSCRIPTEN_KEEPALIVE void dunmoor_page_hidden(int persisted) {
    if (running != nullptr) running->PageHidden(persisted != 0);
}

EMSCRIPTEN_KEEPALIVE void dunmoor_page_shown(int persisted) {
    if (running != nullptr) running->PageShown(persisted != 0);
}

}  // extern "C"

int main() {
    using namespace Kelvane::App;
    std::optional<std::vector<unsigned char>> font = ReadFileBytes(kFontPath);
    if (!font) {
        emscripten_console_error("dunmoor: the font was not loaded");
        ShowPageMessage("Dunmoor could not load its font.");
        return 1;
    }
    static WebFrontEnd frontEnd(std::move(*font));  // lives on after main returns, with the main loop
    running = &frontEnd;
    std::string error;
    if (!frontEnd.Start(error)) {
        running = nullptr;
        emscripten_console_error(("dunmoor: " + error).c_str());
        ShowPageMessage("Dunmoor needs WebGL 2, which this browser could not provide.");
        return 1;
    }
    ShowPageMessage("");
    return 0;
}
