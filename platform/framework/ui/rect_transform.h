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
//
// Cost. A setter changes the element's own values and moves its own transform at once (a
// walk up its parents at most); when that changes the rectangle the elements inside it are
// measured against, it notes the change with the engine's UiLayout, and their transforms are
// placed by the next layout pass (at the end of the frame, or when WorldRect, WorldCenter or
// the interface walk asks), once however many changes were made. A setter given the value it
// already has does nothing.
//
// Each element remembers where its transform was placed: the anchor reference its local
// position is measured from, and its own rectangle at that time (what its children are
// measured against). Layout positions are measured in the parent as it was placed, and every
// pass keeps them. An element that was never changed nor placed measures from its parent's
// placement; so does one moved to another parent, which keeps its local placement as it
// stands (its layout position then reads against the new parent; a change of the old parent
// still waiting for the pass no longer moves it). Between a change and the pass, transforms
// inside the changed element still stand where the last pass put them: place elements there
// by layout position, or settle the layout first (UiLayout::Resolve) before working with
// their transforms.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/framework/ui/screen_rect.h"

namespace Kelvane {

class SceneObject;
class UiLayout;

class RectTransform : public Component {
public:
    RectTransform() = default;
    ~RectTransform() override;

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
    friend class UiLayout;

    Vec2 ParentSize() const;
    // This element's anchor reference and own rectangle inside a parent rectangle (nullptr: no
    // parent rectangle), from its current anchors, pivot and size delta.
    Vec2 ReferenceIn(const ScreenRect* parentRect) const;
    ScreenRect RectIn(const ScreenRect* parentRect) const;
    // Where the transform stands now: the reference its local position is measured from (known
    // while the parent is the one it was placed in), and the rectangle its children are
    // measured against.
    bool ReferenceKnown() const;
    Vec2 PlacedReference() const;
    ScreenRect PlacedRect() const;
    // Remembers the current placement before a setter changes what the next pass computes.
    void KeepPlacement();
    template <class Change>
    void ChangeGeometry(Change&& change);
    // Shifts the local position from the kept reference to `reference`, and keeps that.
    void MoveReference(Vec2 reference);
    UiLayout& Layout() const;
    void ResolveLayout() const;
    // The pass: moves the transform from its old reference to the one inside `parentRect`,
    // then the children, if its own rectangle changed. `oldParentRect` is the rectangle it
    // was placed in, for an element that was never placed.
    void Settle(const ScreenRect* parentRect, const ScreenRect* oldParentRect);
    void SettleNoted();

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};

    // The placement of the last pass or change; the reference only while the transform has
    // not changed parent since (placedParentVersion_ still its parent version).
    bool placed_ = false;
    uint32_t placedParentVersion_ = 0;
    Vec2 placedReference_{0.0f};
    ScreenRect placedRect_{};

    mutable UiLayout* layout_ = nullptr;  // the engine's, found at the first change or read
    bool noted_ = false;                  // in the layout's list of changes
};

}  // namespace Kelvane
