#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filling rows from the upper left. Without a constraint the number of
// columns is as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, Columns, Rows };

    Vector2 GetCellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 GetSpacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint);
    int GetFixedCount() const { return _fixedCount; }
    void SetFixedCount(int count);

    void ComputeLayoutInput(Axis axis) override;
    void ApplyLayout(Axis axis) override;

private:
    int ColumnsFor(float width) const;
    int Count() const { return int(GetChildRects().size()); }

    Vector2 _cellSize{100, 100};
    Vector2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _fixedCount = 2;
};

} // namespace Engine
