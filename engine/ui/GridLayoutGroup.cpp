/*
 * Arranges children in equal cells, row by row, from a column count that comes from the
 * constraint, the child count or the width. Both layout passes get that count from ColumnsFor,
 * except the flexible grid's width request. A flexible grid's height follows from its width, so
 * the width must be settled before the vertical pass is computed.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

static bool Valid(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (!Valid(size)) return;
    _cellSize = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (!Valid(spacing)) return;
    _spacing = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    _constraint = constraint;
    MarkDirty();
}

void GridLayoutGroup::SetFixedCount(int count) {
    _fixedCount = std::max(1, count);
    MarkDirty();
}

int GridLayoutGroup::ColumnsFor(float width) const {
    // At least 1, so that the clamp below has a valid range in an empty grid.
    const int count = std::max(1, Count());
    switch (_constraint) {
    case Constraint::Columns:
        return _fixedCount;
    case Constraint::Rows:
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return (count + _fixedCount - 1) / _fixedCount;
    case Constraint::Flexible:
        break;
    }
    const float step = _cellSize.x + _spacing.x;
    // One spacing is added because n cells have n - 1 gaps: a width of 320 with no padding, cells
    // of 100 and spacing 10 gives 330 / 110 = 3.
    const float room = width - GetPadding().Horizontal() + _spacing.x;
    // The small addend keeps a quotient rounded to just under 3 from losing a column. A step of
    // zero or less cannot be divided by, so all children then share one row.
    const int fit = step > 0 ? int(std::floor(room / step + 0.001f)) : count;
    return std::clamp(fit, 1, count);
}

void GridLayoutGroup::ComputeLayoutInput(Axis axis) {
    LayoutGroup::ComputeLayoutInput(axis);
    const Vector2 size = GetRectTransform().GetRect().Size();
    if (axis == Axis::Horizontal) {
        // A flexible grid asks for a nearly square shape instead of reading its current width: 7
        // children prefer 3 columns. Its minimum is a single column.
        const int columns = _constraint == Constraint::Flexible
                                ? std::max(1, int(std::ceil(std::sqrt(double(Count())))))
                                : ColumnsFor(size.x);
        const float preferred =
            GetPadding().Horizontal() + columns * _cellSize.x + (columns - 1) * _spacing.x;
        const float min =
            _constraint == Constraint::Flexible ? GetPadding().Horizontal() + _cellSize.x : preferred;
        SetTotals(axis, min, preferred, -1);
    } else {
        const int columns = ColumnsFor(size.x);
        const int rows = (Count() + columns - 1) / columns;
        // An empty grid has 0 rows; the max keeps it from subtracting a spacing.
        const float height =
            GetPadding().Vertical() + rows * _cellSize.y + std::max(0, rows - 1) * _spacing.y;
        SetTotals(axis, height, height, -1);
    }
}

void GridLayoutGroup::ApplyLayout(Axis axis) {
    const auto& children = GetChildRects();
    if (children.empty()) return;
    const Vector2 size = GetRectTransform().GetRect().Size();
    const int columns = ColumnsFor(size.x);
    const int rows = (Count() + columns - 1) / columns;
    // Only occupied columns count towards the aligned width, so 2 children in 5 fixed columns are
    // placed as a block of two.
    const int usedColumns = std::min(columns, Count());
    const float required = axis == Axis::Horizontal
                               ? usedColumns * _cellSize.x + (usedColumns - 1) * _spacing.x
                               : rows * _cellSize.y + (rows - 1) * _spacing.y;
    const float start = GetStartOffset(axis, required);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = int(i) % columns, row = int(i) / columns;
        if (axis == Axis::Horizontal)
            SetChildAlongAxis(*children[i], axis, start + column * (_cellSize.x + _spacing.x), _cellSize.x);
        else
            SetChildAlongAxis(*children[i], axis, start + row * (_cellSize.y + _spacing.y), _cellSize.y);
    }
}

} // namespace Engine
