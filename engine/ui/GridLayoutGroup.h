#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Lays its active children out in a grid of equal cells, from the top left, rows first. Runs every frame
// in LateUpdate (and at once through SetLayout). With `fitContentHeight` / `fitContentWidth` the group's
// own rectangle grows to hold all rows / columns (scroll-list content; one row with FixedRowCount 1 makes a
// horizontal list).
class GridLayoutGroup final : public Behaviour {
public:
    ENGINE_COMPONENT(GridLayoutGroup)
    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{200, 200};  // canvas units
    Vector2 spacing{20, 20};
    Vector4 padding{0, 0, 0, 0};  // left, right, top, bottom
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    bool centerRows = true;  // centre the grid horizontally within the padding
    bool fitContentHeight = false;
    bool fitContentWidth = false;

    void SetLayout();
    void LateUpdate() override { SetLayout(); }
    void OnEnable() override { SetLayout(); }
};

}  // namespace engine
