#pragma once
// Turns the platform's pointer and key events (GLFW mouse and key callbacks, browser touch and
// keydown callbacks) into the one snapshot per frame that the engine reads. Platforms report framebuffer pixels with
// the origin at the top left, as their APIs do; the snapshot has the engine's origin at the lower left.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/pointer_input.h"

namespace Kelvane::App {

class PointerFeed {
public:
    void MouseButton(bool down);
    void MouseMoved(float x, float y);
    void TouchBegan(int32_t id, float x, float y);
    void TouchMoved(int32_t id, float x, float y);
    void TouchEnded(int32_t id, float x, float y, bool cancelled);
    // A key went down; `repeat` when the platform repeats a key held down. Only a swipe key's
    // repeats count (each one swipe): a held Enter, Escape or R presses its button once.
    void KeyPressed(Key key, bool repeat);

    // Everything since the previous call. Mouse events that arrive in a frame with touch activity are
    // dropped: browsers (and emscripten's GLFW) turn every touch into an emulated left button whose
    // cursor position is stale, and the touch itself is already in the snapshot.
    PointerFrame Collect(float screenWidth, float screenHeight);

    // Events arrived since the last Collect.
    bool HasPending() const {
        return !mouseTransitions_.empty() || mouseMoved_ || touchEventSinceCollect_ || !keys_.Empty();
    }
    // Called at every event: a front end that sleeps while nothing moves draws again.
    void SetWakeUp(std::function<void()> wakeUp) { wakeUp_ = std::move(wakeUp); }

private:
    struct TrackedTouch {
        int32_t id = 0;
        Vec2 position{0.0f};  // top-left origin
        bool began = false;
        bool moved = false;
        bool ended = false;
        bool cancelled = false;
        bool reported = false;  // its end is in a snapshot: gone from the next one
    };

    TrackedTouch* Find(int32_t id);
    void WakeUp() const {
        if (wakeUp_) wakeUp_();
    }

    std::vector<bool> mouseTransitions_;  // button down/up in arrival order
    bool mouseHeld_ = false;
    bool mouseMoved_ = false;
    Vec2 pendingMouse_{0.0f};
    Vec2 mouse_{0.0f};
    bool touchEventSinceCollect_ = false;
    std::vector<TrackedTouch> touches_;  // in the order they began
    KeySet keys_;                        // pressed since the last Collect
    std::function<void()> wakeUp_;
};

}  // namespace Kelvane::App
