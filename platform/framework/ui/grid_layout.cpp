#include "platform/framework/ui/grid_layout.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {
namespace {

// The active children that carry a rectangle, in child order, for each of which `visit` is
// called with its index among them.
template <class Visit>
int32_t ForEachCell(const Transform& grid, Visit&& visit) {
    int32_t index = 0;
    for (Transform* child : grid.Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) visit(*rect, index++);
    }
    return index;
}

}  // namespace

void GridLayout::Arrange() {
    const RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
    if (!own || columns <= 0) return;
    const int32_t count = ForEachCell(GetTransform(), [](RectTransform&, int32_t) {});
    if (count == 0) return;
    const int32_t used = std::min(columns, count);
    const float rowWidth = float(used) * cellSize.x + float(used - 1) * spacing.x;
    const float left = paddingLeft + (centerHorizontally ? (own->Size().x - paddingLeft - rowWidth) * 0.5f : 0.0f);
    ForEachCell(GetTransform(), [&](RectTransform& cell, int32_t i) {
        const float column = float(i % columns);
        const float row = float(i / columns);
        const Vec2 pivot = cell.Pivot();
        // Each setter does nothing when given what the cell already has.
        cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell.SetSizeDelta(cellSize);
        const float x = left + column * (cellSize.x + spacing.x);
        const float y = paddingTop + row * (cellSize.y + spacing.y);
        cell.SetAnchoredPosition({x + cellSize.x * pivot.x, -(y + cellSize.y * (1.0f - pivot.y))});
    });
}

}  // namespace Kelvane
