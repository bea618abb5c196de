/*
 * Converts between a content rectangle's place and a normalised scroll position, measuring in
 * world units. Each axis is handled on its own: HiddenLength gives the range of travel,
 * AxisPosition reads the position within it, and SetAxisPosition turns a position into a distance
 * that MoveContent applies to the content's layout position.
 */
#include "platform/framework/ui/scroll_area.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

namespace {
constexpr float kFitTolerance = 0.001f;
}

RectTransform* ScrollArea::Viewport() const {
    return viewport ? viewport : GetSceneObject().GetComponent<RectTransform>();
}

float ScrollArea::HiddenLength(int axis) const {
    const RectTransform* view = Viewport();
    if (!content || !view) return 0.0f;
    return content->WorldRect().Size()[axis] - view->WorldRect().Size()[axis];
}

float ScrollArea::AxisPosition(int axis) const {
    const RectTransform* view = Viewport();
    const float hidden = HiddenLength(axis);
    // A hidden length near zero would blow up the division.
    if (!content || !view || std::abs(hidden) < kFitTolerance) return 0.0f;
    return (view->WorldRect().min[axis] - content->WorldRect().min[axis]) / hidden;
}

void ScrollArea::MoveContent(int axis, float worldDelta) {
    if (worldDelta == 0.0f) return;
    float parentScale = 1.0f;
    if (const Transform* parent = content->GetTransform().Parent()) parentScale = parent->LossyScale()[axis];
    if (parentScale == 0.0f) return;
    Vec2 position = content->AnchoredPosition();
    // The layout position is in the parent's units: 30 world units under a parent scaled by 2 move
    // it by 15.
    position[axis] += worldDelta / parentScale;
    content->SetAnchoredPosition(position);
}

void ScrollArea::SetAxisPosition(int axis, float position) {
    const RectTransform* view = Viewport();
    if (!content || !view) return;
    // Content that fits sits at the position's end all the same (the top for y = 1).
    const float hidden = HiddenLength(axis);
    // Content 500 high in a viewport 200 high hides 300; position 0.5 puts its lower edge 150
    // below the viewport's.
    const float desiredMin = view->WorldRect().min[axis] - position * hidden;
    MoveContent(axis, desiredMin - content->WorldRect().min[axis]);
}

Vec2 ScrollArea::NormalizedPosition() const { return {AxisPosition(0), AxisPosition(1)}; }

void ScrollArea::SetNormalizedPosition(Vec2 position) {
    SetAxisPosition(0, position.x);
    SetAxisPosition(1, position.y);
}

void ScrollArea::SetVerticalNormalizedPosition(float y) { SetAxisPosition(1, y); }

void ScrollArea::DragBy(Vec2 screenDelta) {
    if (!content || !Viewport()) return;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        if (HiddenLength(axis) < kFitTolerance) {
            SetAxisPosition(axis, axis == 1 ? 1.0f : 0.0f);  // nothing to scroll: rest at the top left
            continue;
        }
        MoveContent(axis, screenDelta[axis]);
        // The move may overshoot and is then pulled back: with 300 hidden, a drag of -30 from 0.95
        // reaches 1.05 and is set to 1.
        SetAxisPosition(axis, std::clamp(AxisPosition(axis), 0.0f, 1.0f));
    }
}

}  // namespace Kelvane
