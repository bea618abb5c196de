#pragma once
// The layout rectangle of an interface element. It lives beside the object's Transform and
// keeps it authoritative: the layout position is read from and written to the transform's
// local position, so world, local and layout moves (tweens included) all agree.
//
// Terms, as in every layout system of this kind, all in the parent rectangle's units:
//   anchors  two points in the parent rectangle, as fractions of its size (min, max);
//            apart, they stretch the element with its parent;
//   pivot    the point of the element, as a fraction of its size, that its position names;
//   layout (anchored) position   the pivot's offset from the anchor reference point (the
//            anchors blended by the pivot);
//   size delta   the size beyond what the anchors span (the plain size when they coincide).
// An element without a parent rectangle measures from its parent's origin and its size is
// its size delta. Changing an element's size, anchors or pivot keeps the layout positions
// of the elements inside it, so stretched children follow their parent.
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/ui/screen_rect.h"

namespace Kelvane {

class RectTransform : public Component {
public:
    RectTransform() = default;

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 min) { SetAnchors(min, anchorMax_); }
    void SetAnchorMax(Vec2 max) { SetAnchors(anchorMin_, max); }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 pivot);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);

    // The rectangle's width and height in its own layout units.
    Vec2 Size() const;
    // Sets the size delta so that the size becomes `size` (with the parent as it is now).
    void SetSize(Vec2 size);
    void SetHeight(float height) { SetSize({Size().x, height}); }
    void SetWidth(float width) { SetSize({width, Size().y}); }

    // Uniform-or-not local scale of the element (the transform's).
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);

    // The rectangle around the pivot, in own units: min = -pivot × size.
    ScreenRect LocalRect() const;
    // The rectangle in world space (screen pixels under a root canvas): the bounds of its
    // four corners, so scales of the element and its parents count.
    ScreenRect WorldRect() const;
    Vec3 WorldCenter() const;

    RectTransform* ParentRect() const;

    // Convenience for code that builds layouts: anchors, pivot, position and size at once.
    void Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta);

private:
    // The anchor reference point and the parent's size, relative to the parent's pivot.
    Vec2 AnchorReference() const;
    Vec2 ParentSize() const;
    void CollectDescendants(std::vector<std::pair<RectTransform*, Vec2>>& out) const;
    template <class Change>
    void ChangeGeometry(Change&& change);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
};

}  // namespace Kelvane
