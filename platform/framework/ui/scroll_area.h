#pragma once
// A scroll area: a content rectangle moved inside a viewport. The normalised position runs
// from 0 to 1 on each axis: (0, 0) shows the content's lower-left corner, y = 1 its top. The
// component's enabled flag is the scrolling switch: disabled, it neither drags nor catches
// presses, while its position can still be set from code.
#include "platform/engine/math.h"
#include "platform/framework/ui/pointer_target.h"

namespace Kelvane {

class RectTransform;

class ScrollArea : public PointerTarget {
public:
    RectTransform* content = nullptr;   // set in the scene
    RectTransform* viewport = nullptr;  // empty: the scroll area's own rectangle
    bool horizontal = false;
    bool vertical = true;

    bool ScrollingEnabled() const { return Enabled(); }
    void SetScrollingEnabled(bool on) { SetEnabled(on); }

    // An axis whose content fits in the viewport reads 0.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    // Moves the content with the pointer by a screen-space distance, on the axes that
    // scroll, keeping it within its bounds.
    void DragBy(Vec2 screenDelta);

private:
    RectTransform* Viewport() const;
    float AxisPosition(int axis) const;
    void SetAxisPosition(int axis, float position);
    // How much of the content is hidden along an axis, in world units (negative: it fits).
    float HiddenLength(int axis) const;
    void MoveContent(int axis, float worldDelta);
};

}  // namespace Kelvane
