#pragma once
// A canvas: the drawing surface of an interface tree. A root canvas (one without a canvas
// above it, and whose parents, if any, leave world space unscaled) is laid out at a
// reference resolution and scaled to the screen: its rectangle
// covers the screen, and its world space is screen pixels with the origin at the lower left,
// which is also the space of pointer positions. A nested canvas (a page) only groups what
// it draws: disabling it hides its subtree.
//
// Pointer input reaches the elements of a canvas only through an enabled PointerReceiver on
// the canvas's object (a page's input switch).
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"

namespace Kelvane {

class RectTransform;

class Canvas : public Component {
public:
    // The layout size of the screen: portrait by default.
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 fits the reference width to the screen width, 1 the height, in between a blend.
    float matchWidthOrHeight = 0.5f;
    // Among root canvases, higher draws on top and is hit first.
    int32_t sortingOrder = 0;

    bool IsRoot() const;
    // Screen pixels per layout unit for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
    float ScaleFactor() const { return scaleFactor_; }
    Vec2 ScreenSize() const { return screenSize_; }

    // A root canvas covers the screen: placed at its centre, scaled, sized in layout units.
    // Nothing changes when the screen is as it was. Nested canvases ignore it.
    void FitToScreen(Vec2 screenSize);
    // Raised by FitToScreen after the canvas took a new screen size (a window resized, a phone
    // turned), so that layouts that depend on the screen's shape can place themselves again.
    MulticastEvent<> onScreenChanged;
    // The canvas's rectangle (added if missing).
    RectTransform& Rect();

protected:
    void Awake() override;

private:
    Vec2 screenSize_{0.0f};
    float scaleFactor_ = 1.0f;
};

// The switch through which a canvas takes pointer input.
class PointerReceiver : public Component {};

}  // namespace Kelvane
