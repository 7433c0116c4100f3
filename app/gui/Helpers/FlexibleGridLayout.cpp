/*
 * Lays children out row by row in a grid computed from their number and the group's size. One
 * horizontal pass does both axes in a fixed order: the row and column counts give the cell size,
 * the cell size gives the positions, and the group may then be resized to the result.
 */
#include "app/gui/Helpers/FlexibleGridLayout.h"

#include <algorithm>
#include <cmath>

namespace Gui::Helpers {

namespace {
// Rounds up so a partly filled row still counts: 5 children in 3 columns give (5 + 2) / 3 = 2
// rows. A zero divisor gives 0.
int CeilDiv(int count, int by) { return by > 0 ? (count + by - 1) / by : 0; }
} // namespace

void FlexibleGridLayout::ComputeLayoutInput(Engine::Axis axis) {
    if (axis != Engine::Axis::Horizontal) return;
    LayoutGroup::ComputeLayoutInput(axis);
    CountCells(int(GetChildRects().size()));
    FitCells();
    PlaceChildren();
    AutoSize();
}

void FlexibleGridLayout::CountCells(int children) {
    if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height) {
        fitX = fitY = true;
        // The smallest square that holds all children: 5 of them give 3 by 3. Width and Height
        // then recompute one of the two counts below.
        rows = columns = int(std::ceil(std::sqrt(double(children))));
    }
    if (fitType == FitType::Width || fitType == FitType::FixedColumns) {
        // The column count is settled here, so the group's width is left alone and only the rows
        // follow from the number of children.
        autoSizeX = false;
        rows = CeilDiv(children, columns);
    }
    if (fitType == FitType::Height || fitType == FitType::FixedRows) {
        autoSizeY = false;
        columns = CeilDiv(children, rows);
    }
}

void FlexibleGridLayout::FitCells() {
    const Engine::Vector2 size = GetRectTransform().GetRect().Size();
    const Padding& padding = GetPadding();
    if (fitX && columns > 0) {
        const float n = float(columns);
        // Gaps and padding are shared out among the columns: width 100, 2 columns, spacing 10 and
        // padding 5 on each side give 50 - 5 - 2.5 - 2.5 = 40.
        cellSize.x = size.x / n - (spacing.x / n) * (n - 1) - padding.left / n - padding.right / n;
    }
    if (fitY && rows > 0) {
        const float n = float(rows);
        cellSize.y = size.y / n - (spacing.y / n) * (n - 1) - padding.top / n - padding.bottom / n;
    }
}

void FlexibleGridLayout::PlaceChildren() {
    // Guards the division and remainder by columns below.
    if (columns <= 0) return;
    const Padding& padding = GetPadding();
    const auto& children = GetChildRects();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With 3 columns, child 4 lands in row 1, column 1; cells 40 wide, spacing 10 and left
        // padding 5 put it at x = 55.
        const float row = float(int(i) / columns), column = float(int(i) % columns);
        SetChildAlongAxis(*children[i], Engine::Axis::Horizontal,
                          cellSize.x * column + spacing.x * column + padding.left, cellSize.x);
        SetChildAlongAxis(*children[i], Engine::Axis::Vertical,
                          cellSize.y * row + spacing.y * row + padding.top, cellSize.y);
    }
}

// The horizontal rule mirrors the vertical one: it sizes only the width, with the left and right padding.
void FlexibleGridLayout::AutoSize() {
    Engine::RectTransform& rect = GetRectTransform();
    const Padding& padding = GetPadding();
    if (autoSizeY) {
        const float r = float(rows);
        rect.SetSizeAlong(
            Engine::Axis::Vertical,
            std::max(0.0f, r * cellSize.y + (r - 1) * spacing.y + spacing.y + padding.top + padding.bottom));
    }
    if (autoSizeX) {
        const float c = float(columns);
        rect.SetSizeAlong(
            Engine::Axis::Horizontal,
            std::max(0.0f, c * cellSize.x + (c - 1) * spacing.x + spacing.x + padding.left + padding.right));
    }
}

} // namespace Gui::Helpers
