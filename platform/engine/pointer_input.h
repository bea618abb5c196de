#pragma once
// Pointer and key input as one snapshot per frame. The front end (or a test) feeds a PointerFrame
// before Engine::Step; screen positions are pixels with the origin at the lower left.
#include <array>
#include <cstdint>

#include "keys.h"
#include "math.h"

namespace Kelvane {

enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Cancelled = 4 };

struct Touch {
    int32_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
};

struct PointerFrame {
    static constexpr int32_t kMaxTouches = 10;

    // Primary mouse button: went down / came up during the frame, is down at its end.
    bool primaryPressed = false;
    bool primaryReleased = false;
    bool primaryHeld = false;
    Vec2 mousePosition{0.0f};
    std::array<Touch, kMaxTouches> touches{};
    int32_t touchCount = 0;
    Vec2 screenSize{540.0f, 960.0f};
    // Keys pressed during the frame, each repeat of a held key a press of its own.
    KeySet keysPressed;
};

class PointerInput {
public:
    // Takes the snapshot that the next frame will read.
    void Feed(const PointerFrame& frame) {
        pending_ = frame;
        fed_ = true;
    }

    bool GetMouseButtonDown(int button) const { return button == 0 && current_.primaryPressed; }
    bool GetMouseButtonUp(int button) const { return button == 0 && current_.primaryReleased; }
    bool GetMouseButton(int button) const { return button == 0 && current_.primaryHeld; }
    // The key was pressed during this frame.
    bool GetKeyDown(Key key) const { return current_.keysPressed.Has(key); }
    Vec2 MousePosition() const { return current_.mousePosition; }
    int32_t TouchCount() const { return current_.touchCount; }
    const Touch& GetTouch(int32_t index) const { return current_.touches.at(size_t(index)); }
    float ScreenWidth() const { return current_.screenSize.x; }
    float ScreenHeight() const { return current_.screenSize.y; }
    const PointerFrame& Current() const { return current_; }

    // Frame stage 1. Without a new snapshot the edges (pressed, released, began, ended, keys)
    // are not repeated: a held button stays held, touches become stationary.
    void BeginFrame() {
        if (fed_) {
            current_ = pending_;
            fed_ = false;
            return;
        }
        current_.primaryPressed = current_.primaryReleased = false;
        current_.keysPressed.Clear();
        int32_t kept = 0;
        for (int32_t i = 0; i < current_.touchCount; ++i) {
            Touch t = current_.touches[size_t(i)];
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled) continue;
            t.phase = TouchPhase::Stationary;
            current_.touches[size_t(kept++)] = t;
        }
        current_.touchCount = kept;
    }

private:
    PointerFrame current_;
    PointerFrame pending_;
    bool fed_ = false;
};

}  // namespace Kelvane
