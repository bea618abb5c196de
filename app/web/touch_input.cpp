/*
 * Hands canvas touches and page key presses to a PointerFeed. The registration functions pass the
 * feed's address as the callbacks' user data, so it must outlive the registrations. One handler
 * serves all four touch events, telling them apart by event type.
 */
#include "app/web/touch_input.h"

#include <emscripten/html5.h>

#include <optional>

#include "platform/engine/keys.h"
#include "scene/key_shortcuts.h"

namespace Kelvane::App {
namespace {

constexpr const char* kCanvas = "#canvas";

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* userData) {
    auto& pointer = *static_cast<PointerFeed*>(userData);
    int backbufferWidth = 0, backbufferHeight = 0;
    double cssWidth = 0.0, cssHeight = 0.0;
    emscripten_get_canvas_element_size(kCanvas, &backbufferWidth, &backbufferHeight);
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    // With a 1080-pixel backbuffer across 540 CSS pixels, sx is 2 and a targetX of 100 becomes
    // 200. A zero CSS size would divide by zero, so the scale falls back to 1.
    const double sx = cssWidth > 0.0 ? backbufferWidth / cssWidth : 1.0;
    const double sy = cssHeight > 0.0 ? backbufferHeight / cssHeight : 1.0;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        // The list also holds fingers that are down but did not cause this event; without the
        // skip, lifting one would end them all.
        if (touch.isChanged == EM_FALSE) continue;
        const auto id = int32_t(touch.identifier);
        const auto x = float(double(touch.targetX) * sx);
        const auto y = float(double(touch.targetY) * sy);
        switch (eventType) {
            case EMSCRIPTEN_EVENT_TOUCHSTART: pointer.TouchBegan(id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE: pointer.TouchMoved(id, x, y); break;
            case EMSCRIPTEN_EVENT_TOUCHEND: pointer.TouchEnded(id, x, y, false); break;
            // Only touchcancel gets here; true marks the touch as cancelled, not lifted.
            default: pointer.TouchEnded(id, x, y, true); break;
        }
    }
    return EM_TRUE;  // preventDefault: no scrolling, zooming or synthesised mouse events
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* userData) {
    if (event->ctrlKey == EM_TRUE || event->altKey == EM_TRUE || event->metaKey == EM_TRUE) return EM_FALSE;
    const std::optional<Key> key = KeyFromName(event->key);
    if (!key || !Dunmoor::KeyShortcuts::Handles(*key)) return EM_FALSE;
    // A held key keeps sending keydown; the flag tells those from the first press.
    static_cast<PointerFeed*>(userData)->KeyPressed(*key, event->repeat == EM_TRUE);
    return EM_TRUE;  // an arrow moves a tile, not the page
}

}  // namespace

void ListenForTouches(PointerFeed& pointer) {
    emscripten_set_touchstart_callback(kCanvas, &pointer, EM_TRUE, &OnTouch);
    emscripten_set_touchmove_callback(kCanvas, &pointer, EM_TRUE, &OnTouch);
    emscripten_set_touchend_callback(kCanvas, &pointer, EM_TRUE, &OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, &pointer, EM_TRUE, &OnTouch);
}

void ListenForKeys(PointerFeed& pointer) {
    // Capturing at the document runs this before the focused element's own key handlers.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &pointer, EM_TRUE, &OnKeyDown);
}

}  // namespace Kelvane::App
