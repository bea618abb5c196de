#include "platform/framework/ui/rect_transform.h"

#include <algorithm>
#include <limits>

#include "platform/engine/scene_object.h"

namespace Kelvane {

RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = sceneObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vec2(0.0f);
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (!parent) return Vec2(0.0f);
    const ScreenRect parentRect = parent->LocalRect();
    const Vec2 parentSize = parentRect.Size();
    const Vec2 lowCorner = parentRect.min + anchorMin_ * parentSize;
    const Vec2 highCorner = parentRect.min + anchorMax_ * parentSize;
    return lowCorner + (highCorner - lowCorner) * pivot_;
}

Vec2 RectTransform::Size() const { return (anchorMax_ - anchorMin_) * ParentSize() + sizeDelta_; }

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = transform().LocalPosition();
    return Vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    const Vec2 xy = AnchorReference() + position;
    const Vec3 local = transform().LocalPosition();
    transform().SetLocalPosition({xy.x, xy.y, local.z});
}

void RectTransform::CollectDescendants(std::vector<std::pair<RectTransform*, Vec2>>& out) const {
    for (Transform* child : transform().Children()) {
        SceneObject& object = child->Object();
        if (auto* rect = object.GetComponent<RectTransform>()) {
            out.emplace_back(rect, rect->AnchoredPosition());
            rect->CollectDescendants(out);
        }
    }
}

template <class Change>
void RectTransform::ChangeGeometry(Change&& change) {
    const Vec2 own = AnchoredPosition();
    std::vector<std::pair<RectTransform*, Vec2>> inside;
    CollectDescendants(inside);
    change();
    SetAnchoredPosition(own);
    // Parents come before their children, so each one measures against its final parent.
    for (auto& [rect, position] : inside) rect->SetAnchoredPosition(position);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeGeometry([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vec2 pivot) {
    ChangeGeometry([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    ChangeGeometry([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(Vec2 size) { SetSizeDelta(size - (anchorMax_ - anchorMin_) * ParentSize()); }

void RectTransform::Place(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchoredPosition, Vec2 sizeDelta) {
    ChangeGeometry([&] {
        anchorMin_ = anchorMin;
        anchorMax_ = anchorMax;
        pivot_ = pivot;
        sizeDelta_ = sizeDelta;
    });
    SetAnchoredPosition(anchoredPosition);
}

Vec3 RectTransform::LocalScale() const { return transform().LocalScale(); }
void RectTransform::SetLocalScale(Vec3 scale) { transform().SetLocalScale(scale); }

ScreenRect RectTransform::LocalRect() const {
    const Vec2 size = Size();
    const Vec2 min = -pivot_ * size;
    return {min, min + size};
}

ScreenRect RectTransform::WorldRect() const {
    const ScreenRect local = LocalRect();
    const Mat4 toWorld = transform().LocalToWorld();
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
    const ScreenRect local = LocalRect();
    const Vec2 c = local.Center();
    return transform().TransformPoint({c.x, c.y, 0.0f});
}

}  // namespace Kelvane
