/*
 * Sizes a root canvas so that its rectangle covers the screen in layout units. Awake passes the
 * engine's screen size to FitToScreen, which takes a scale from ScaleFactorFor, stores both and
 * writes the rectangle and transform. Handlers of onScreenChanged run last, so they read the new
 * values.
 */
#include "platform/framework/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

bool Canvas::IsRoot() const {
    for (SceneObject* up = GetSceneObject().Parent(); up; up = up->Parent())
        if (up->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactorFor(Vec2 screenSize) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f)
        return 1.0f;
    // Blend in log space, so that a screen twice as wide and half as high stays at scale 1.
    const float widthLog = std::log2(screenSize.x / referenceResolution.x);
    // With a 1080 by 1920 reference, a 2160 by 1920 screen gives logs 1 and 0; at match 0.5 the
    // scale is 2^0.5, about 1.41.
    const float heightLog = std::log2(screenSize.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

RectTransform& Canvas::Rect() {
    if (auto* rect = GetSceneObject().GetComponent<RectTransform>()) return *rect;
    return GetSceneObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen(Vec2 screenSize) {
    if (!IsRoot()) return;
    const float scale = ScaleFactorFor(screenSize);
    RectTransform& rect = Rect();
    // The rectangle's size is compared too, so a size changed elsewhere is set again even on an
    // unchanged screen.
    if (screenSize == screenSize_ && scale == scaleFactor_ && rect.Size() == screenSize / scale) return;
    screenSize_ = screenSize;
    scaleFactor_ = scale;
    rect.SetPivot(Vec2(0.5f));
    rect.SetSizeDelta(screenSize / scale);
    GetTransform().SetLocalScale(Vec3(scale, scale, 1.0f));
    GetTransform().SetPosition(Vec3(screenSize * 0.5f, 0.0f));
    onScreenChanged.Invoke();
}

void Canvas::Awake() {
    const PointerInput& input = GetEngine().Input();
    FitToScreen({input.ScreenWidth(), input.ScreenHeight()});
}

}  // namespace Kelvane
