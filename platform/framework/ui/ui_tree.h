#pragma once
// A walk over an interface tree in drawing order (back to front): what the app layer draws
// and what the pointer router hits (front to back). An element is an active object with a
// RectTransform under an enabled root canvas, outside disabled nested canvases.
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/framework/ui/screen_rect.h"

namespace Kelvane {

class Canvas;
class PointerTarget;
class RectTransform;
class SceneObject;
class ScrollArea;

struct UiElement {
    SceneObject* object = nullptr;
    RectTransform* rect = nullptr;
    ScreenRect screenRect;  // world space of the root canvas: screen pixels
    float alpha = 1.0f;     // the fade groups' alphas multiplied
    // Pointer input reaches it: its canvas has an enabled receiver and no fade group above
    // it stops presses.
    bool receivesPointer = false;
    // No fade group above it switches its buttons off.
    bool interactable = true;
    // Drawn and hit only inside this rectangle, when clipped (clip rectangles above it).
    bool clipped = false;
    ScreenRect clip;
    int32_t depth = 0;  // below the root canvas

    bool Covers(Vec2 screenPoint) const { return screenRect.Contains(screenPoint) && (!clipped || clip.Contains(screenPoint)); }
};

// Appends the elements of `root` (a root canvas) in drawing order.
void CollectUiElements(const Canvas& root, std::vector<UiElement>& out);

// What a press at a screen point meets: the topmost element that catches presses (a
// pointer-target graphic, or a pointer handler's own rectangle) and the handler it goes to.
struct UiHit {
    SceneObject* object = nullptr;   // nullptr: nothing caught the press
    PointerTarget* target = nullptr;  // the nearest enabled handler on the object or above it
    ScrollArea* scrollArea = nullptr; // the nearest enabled scroll area on the object or above it
    bool interactable = false;        // the handler responds
};

// `elements` in drawing order; the hit is searched from the front.
UiHit HitTest(const std::vector<UiElement>& elements, Vec2 screenPoint);

}  // namespace Kelvane
