#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Gui::Helpers {

// A grid whose cells are sized to fill the group: as a square grid, or with a fixed number of rows or
// columns. All the work is done in the horizontal input step.
class FlexibleGridLayout : public Engine::LayoutGroup {
public:
    enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    Engine::Vector2 cellSize;
    Engine::Vector2 spacing;
    bool fitX = false;
    bool fitY = false;
    // Each sizes the group along its own axis to the cells, the spacing and that axis's padding.
    bool autoSizeX = false;
    bool autoSizeY = false;

    void ComputeLayoutInput(Engine::Axis axis) override;
    void ApplyLayout(Engine::Axis) override {}

private:
    void CountCells(int children);
    void FitCells();
    void PlaceChildren();
    void AutoSize();
};

} // namespace Gui::Helpers
