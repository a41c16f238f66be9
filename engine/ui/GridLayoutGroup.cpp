/*
 * Arranges the active children that have a RectTransform in equal cells. SetLayout settles the
 * column count, resizes the group's own rectangle if asked, then writes the anchors, pivot, size
 * and position of each cell. It starts from scratch on each run, so values set by hand in those
 * fields are overwritten.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void GridLayoutGroup::SetLayout() {
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>()) cells.push_back(rt);
    float innerWidth = own->rect().width - padding.x - padding.y;
    int columns = 1;
    const int n = static_cast<int>(cells.size());
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
    } else if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounded up: 7 cells in 3 rows give (7 + 2) / 3 = 3 columns.
        columns = std::max(1, (n + rows - 1) / rows);
    } else {
        // A row has one gap fewer than cells, so a gap is added to both sides of the division: 900
        // units with cells of 200 and gaps of 20 give floor(920 / 220) = 4.
        columns =
            std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
    }
    const int rows = std::max(1, (n + columns - 1) / columns);
    if (fitContentHeight) {
        const float height = padding.z + padding.w + rows * cellSize.y + (rows - 1) * spacing.y;
        own->SetSizeWithCurrentAnchors(1, height);
    }
    if (fitContentWidth) {
        const int used = std::min(columns, std::max(1, n));
        own->SetSizeWithCurrentAnchors(0, padding.x + padding.y + used * cellSize.x + (used - 1) * spacing.x);
    }
    const int used = std::min(columns, std::max(1, n));
    const float gridWidth = used * cellSize.x + (used - 1) * spacing.x;
    // innerWidth was read before the resize above; taking the grid's width instead makes the
    // centring offset zero.
    if (fitContentWidth) innerWidth = gridWidth;
    const float startX = padding.x + (centerRows ? std::max(0.0f, (innerWidth - gridWidth) * 0.5f) : 0.0f);
    for (int i = 0; i < n; ++i) {
        RectTransform* cell = cells[i];
        const int row = i / columns, column = i % columns;
        // Anchor and pivot sit at the top left, so rows go down with negative y.
        cell->anchorMin = cell->anchorMax = {0, 1};
        cell->pivot = {0, 1};
        cell->sizeDelta = cellSize;
        cell->anchoredPosition = {startX + column * (cellSize.x + spacing.x),
                                  -padding.z - row * (cellSize.y + spacing.y)};
    }
}

}  // namespace engine
