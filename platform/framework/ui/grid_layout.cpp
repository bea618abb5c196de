#include "platform/framework/ui/grid_layout.h"

#include <algorithm>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/framework/ui/rect_transform.h"

namespace Kelvane {

void GridLayout::Arrange() {
    const RectTransform* own = sceneObject().GetComponent<RectTransform>();
    if (!own || columns <= 0) return;
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) cells.push_back(rect);
    }
    if (cells.empty()) return;
    const int32_t used = std::min<int32_t>(columns, int32_t(cells.size()));
    const float rowWidth = float(used) * cellSize.x + float(used - 1) * spacing.x;
    const float left = paddingLeft + (centerHorizontally ? (own->Size().x - paddingLeft - rowWidth) * 0.5f : 0.0f);
    for (size_t i = 0; i < cells.size(); ++i) {
        RectTransform& cell = *cells[i];
        const float column = float(int32_t(i) % columns);
        const float row = float(int32_t(i) / columns);
        const Vec2 pivot = cell.Pivot();
        cell.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        cell.SetSizeDelta(cellSize);
        const float x = left + column * (cellSize.x + spacing.x);
        const float y = paddingTop + row * (cellSize.y + spacing.y);
        cell.SetAnchoredPosition({x + cellSize.x * pivot.x, -(y + cellSize.y * (1.0f - pivot.y))});
    }
}

}  // namespace Kelvane
