/*
 * Computes an element's rectangle from its anchors, pivot and size delta, and keeps its transform
 * in step. Geometry setters go through ChangeGeometry, which records the old placement, applies
 * the change, shifts the element's own transform and notes it with the UiLayout if its rectangle
 * differs. The layout pass enters at SettleNoted, and Settle carries the change down to child
 * rectangles. Reading a world rectangle or centre runs pending work first. placedReference_ and
 * placedRect_ link the two phases: they hold what the transforms currently stand on.
 */
#include "platform/framework/ui/rect_transform.h"

#include <limits>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/ui_layout.h"

namespace Kelvane {

RectTransform::~RectTransform() {
    // The layout clears noted_ when it settles this element or is itself destroyed, so layout_ is
    // followed here only while its list still holds this pointer.
    if (noted_ && layout_) layout_->Forget(*this);
}

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vec2(0.0f);
}

// Walks up through ParentSize to the first element without a parent rectangle. Anchors 0 and 1 in
// a parent 200 wide with a size delta of -20 give 180.
Vec2 RectTransform::Size() const { return (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_; }

ScreenRect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    const Vec2 min = -pivot_ * size;
    return {min, min + size};
}

// ---- geometry inside a parent rectangle ----

Vec2 RectTransform::ReferenceIn(const ScreenRect* parentRect) const {
    if (!parentRect) return Vec2(0.0f);
    const Vec2 parentSize = parentRect->Size();
    const Vec2 lowCorner = parentRect->min + anchorMin_ * parentSize;
    const Vec2 highCorner = parentRect->min + anchorMax_ * parentSize;
    // With a parent from -100 to 100, anchors 0 and 1 and pivot 0.25, the reference is -100 + 200
    // × 0.25 = -50.
    return lowCorner + (highCorner - lowCorner) * pivot_;
}

ScreenRect RectTransform::RectIn(const ScreenRect* parentRect) const {
    const Vec2 size = (anchorMax_ - anchorMin_) * (parentRect ? parentRect->Size() : Vec2(0.0f)) + sizeDelta_;
    const Vec2 min = -pivot_ * size;
    return {min, min + size};
}

// ---- where the transform stands ----

bool RectTransform::ReferenceKnown() const {
    // A reference measured in the former parent means nothing in a new one, so a changed parent
    // version makes it unknown.
    return placed_ && placedParentVersion_ == GetTransform().ParentVersion();
}

Vec2 RectTransform::PlacedReference() const {
    if (ReferenceKnown()) return placedReference_;
    const RectTransform* parent = ParentRect();
    if (!parent) return ReferenceIn(nullptr);
    const ScreenRect parentRect = parent->PlacedRect();
    return ReferenceIn(&parentRect);
}

ScreenRect RectTransform::PlacedRect() const {
    // Unlike the reference, the kept rectangle outlives a change of parent, since the children
    // still stand where it put them.
    if (placed_) return placedRect_;
    const RectTransform* parent = ParentRect();
    if (!parent) return RectIn(nullptr);
    const ScreenRect parentRect = parent->PlacedRect();
    return RectIn(&parentRect);
}

void RectTransform::KeepPlacement() {
    // Must run before the change: for an unplaced element the fallbacks compute from the current
    // anchors, pivot and size, which would already be the new ones.
    if (ReferenceKnown()) return;
    // Both computed before either is kept: each falls back on the parent's placement.
    const Vec2 reference = PlacedReference();
    const ScreenRect rect = PlacedRect();
    placedReference_ = reference;
    placedRect_ = rect;
    placedParentVersion_ = GetTransform().ParentVersion();
    placed_ = true;
}

UiLayout& RectTransform::Layout() const {
    if (!layout_) layout_ = &UiLayout::Of(GetEngine());
    return *layout_;
}

void RectTransform::ResolveLayout() const {
    UiLayout& layout = Layout();
    if (layout.HasPendingChanges()) layout.Resolve();
}

template <class Change>
void RectTransform::ChangeGeometry(Change&& change) {
    KeepPlacement();
    change();
    // The element's own placement follows at once, within its parent as placed, so that its
    // transform is right wherever it goes next (another parent, say); what lies inside waits
    // for the pass, which is told only when the rectangle it measures against changed.
    const RectTransform* parent = ParentRect();
    const ScreenRect parentRect = parent ? parent->PlacedRect() : ScreenRect{};
    const ScreenRect* placedIn = parent ? &parentRect : nullptr;
    MoveReference(ReferenceIn(placedIn));
    // placedRect_ keeps its old value here: Settle compares against it, and finding it already
    // updated would return before moving the children.
    if (RectIn(placedIn) != placedRect_) Layout().Note(*this);
}

void RectTransform::MoveReference(Vec2 reference) {
    if (reference == placedReference_) return;
    const Vec3 local = GetTransform().LocalPosition();
    // Local position and reference shift by the same amount, so their difference, the layout
    // position, stays: a reference going from 0 to 50 takes a local x of 10 to 60.
    const Vec2 xy = Vec2(local.x, local.y) + (reference - placedReference_);
    GetTransform().SetLocalPosition({xy.x, xy.y, local.z});
    placedReference_ = reference;
}

// ---- the layout pass ----

void RectTransform::SettleNoted() {
    const RectTransform* parent = ParentRect();
    if (!parent) {
        Settle(nullptr, nullptr);
        return;
    }
    // The parent's current rectangle is the target and its placed one the starting point; they can
    // differ while the parent's own change still waits.
    const ScreenRect now = parent->LocalRect();
    const ScreenRect placed = parent->PlacedRect();
    Settle(&now, &placed);
}

void RectTransform::Settle(const ScreenRect* parentRect, const ScreenRect* oldParentRect) {
    // Never placed, or moved to another parent: the local position is taken as measured in the old
    // parent rectangle, so that MoveReference shifts it by just the parent's change.
    if (!ReferenceKnown()) {
        placedReference_ = ReferenceIn(oldParentRect);
        placedParentVersion_ = GetTransform().ParentVersion();
    }
    const ScreenRect oldRect = placed_ ? placedRect_ : RectIn(oldParentRect);
    placed_ = true;
    MoveReference(ReferenceIn(parentRect));
    placedRect_ = RectIn(parentRect);
    // What lies inside depends on this rectangle alone: unchanged, its subtree stays put.
    if (placedRect_ == oldRect) return;
    const ScreenRect rect = placedRect_;
    // A child without a RectTransform ends the descent, matching ParentRect, which looks no
    // further than the direct parent.
    for (Transform* child : GetTransform().Children())
        if (auto* inner = child->Object().GetComponent<RectTransform>()) inner->Settle(&rect, &oldRect);
}

// ---- layout position ----

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = GetTransform().LocalPosition();
    return Vec2(local.x, local.y) - PlacedReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    // Measured from where the transform stands: a pass still to come moves it along with its
    // reference.
    const Vec2 xy = PlacedReference() + position;
    const Vec3 local = GetTransform().LocalPosition();
    if (xy == Vec2(local.x, local.y)) return;
    GetTransform().SetLocalPosition({xy.x, xy.y, local.z});
}

// ---- setters ----

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    if (pivot == pivot_) return;
    ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentSize()); }

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_) {
        ChangeGeometry([&] {
            anchorMin_ = anchorMin;
            anchorMax_ = anchorMax;
            pivot_ = pivot;
            sizeDelta_ = sizeDelta;
        });
    }
    // Set last, since it is measured from the reference that the new anchors and pivot give.
    SetAnchoredPosition(anchoredPosition);
}

Vec3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }
void RectTransform::SetLocalScale(Vec3 scale) { GetTransform().SetLocalScale(scale); }

// ---- world placement (settles the layout first) ----

ScreenRect RectTransform::WorldRect() const {
    ResolveLayout();
    const ScreenRect local = LocalRect();
    const Mat4 toWorld = GetTransform().LocalToWorld();
    const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    ScreenRect out{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& c : corners) {
        const Vec4 w = toWorld * Vec4(c.x, c.y, 0.0f, 1.0f);
        out.min = glm::min(out.min, Vec2(w.x, w.y));
        out.max = glm::max(out.max, Vec2(w.x, w.y));
    }
    return out;
}

Vec3 RectTransform::WorldCenter() const {
    ResolveLayout();
    const ScreenRect local = LocalRect();
    // The rectangle is laid out around the pivot, so the centre is usually off the origin: pivot
    // (0, 0) and size 100 × 40 put it at (50, 20).
    const Vec2 c = local.Center();
    return GetTransform().TransformPoint({c.x, c.y, 0.0f});
}

}  // namespace Kelvane
