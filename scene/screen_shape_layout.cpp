/*
 * Keeps two placements for each registered rectangle and applies the one that fits the canvas's
 * current width and height. Awake subscribes Arrange to the canvas's screen change and runs it
 * once; OnDestroy unsubscribes. Adding an entry only records it, so it moves at the next Arrange.
 */
#include "scene/screen_shape_layout.h"

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/canvas.h"
#include "platform/framework/ui/rect_transform.h"
#include "ui/ui_game.h"

namespace Kelvane::Dunmoor {

ScreenShapeLayout::Placement ScreenShapeLayout::Placement::Of(const RectTransform& rect) {
    return {rect.AnchorMin(), rect.AnchorMax(), rect.Pivot(), rect.AnchoredPosition(), rect.SizeDelta()};
}

void ScreenShapeLayout::Awake() {
    if (!canvas) canvas = GetSceneObject().GetComponent<Canvas>();
    if (canvas) canvas->onScreenChanged += MulticastEvent<>::Handler::Bind<&ScreenShapeLayout::Arrange>(this);
    // The canvas may have taken its screen before this listened.
    Arrange();
}

void ScreenShapeLayout::OnDestroy() {
    if (canvas) canvas->onScreenChanged -= MulticastEvent<>::Handler::Bind<&ScreenShapeLayout::Arrange>(this);
}

void ScreenShapeLayout::Add(RectTransform& rect, Placement portrait, Placement landscape) {
    entries_.push_back({&rect, portrait, landscape});
}

// Reads the portrait placement at the moment of the call, so call it before a landscape Arrange
// has moved the rectangle.
void ScreenShapeLayout::AddLandscape(RectTransform& rect, Placement landscape) {
    Add(rect, Placement::Of(rect), landscape);
}

void ScreenShapeLayout::Arrange() {
    if (!canvas) return;
    const Vec2 screen = canvas->ScreenSize();
    // A square screen counts as portrait: 1000x1000 gives false, 1001x1000 true.
    landscape_ = screen.x > screen.y;
    for (const Entry& entry : entries_) {
        const Placement& place = landscape_ ? entry.landscape : entry.portrait;
        entry.rect->Place(place.anchorMin, place.anchorMax, place.pivot, place.position, place.sizeDelta);
    }
    if (game) {
        game->compactMenuTutorials = landscape_;
        game->ArrangeTutorials();
    }
}

}  // namespace Kelvane::Dunmoor
