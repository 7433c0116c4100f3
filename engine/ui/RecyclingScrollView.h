#pragma once
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Engine {

class SceneObject;

// A vertical list of `total count` rows of one height that keeps only the cells on screen: cells made
// from one template are reused as the content scrolls, and each cell newly placed on a row is bound to
// its index (every ScrollCellReceiver in the cell is called, then the bound event). Row 0 is at the top.
class RecyclingScrollView : public ScrollRect {
public:
    RecyclingScrollView();

    void SetCellTemplate(Template cellTemplate) { _template = std::move(cellTemplate); }
    int GetTotalCount() const { return _totalCount; }
    void SetTotalCount(int count);
    // Row height; without one, the first cell made gives it.
    float GetCellHeight() const { return _cellHeight; }
    void SetCellHeight(float height);
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing);
    float GetPaddingTop() const { return _paddingTop; }
    void SetPadding(float top, float bottom);

    // Scrolls to put row `startIndex` at the top and binds every cell on screen again.
    void RefillCells(int startIndex = 0);
    // Binds the visible rows no cell shows yet, after a scroll or a resize.
    void UpdateCells();

    // The cells currently made, on screen or spare.
    std::size_t GetCellCount() const { return _cells.size(); }
    // The object bound to row `index`, or null when that row is not on screen.
    SceneObject* GetCellAt(int index) const;
    Event<SceneObject&, int>& OnCellBound() { return _onCellBound; }

protected:
    void SetContentPosition(Vector2 position) override;

private:
    struct Cell {
        WeakRef<SceneObject> object;
        int index = -1;
    };
    float Step() const { return _cellHeight + _spacing; }
    void SizeContent();
    Cell* TakeCell();
    void Bind(Cell& cell, int index);

    Template _template;
    int _totalCount = 0;
    float _cellHeight = 0;
    float _spacing = 0;
    float _paddingTop = 0;
    float _paddingBottom = 0;
    std::vector<Cell> _cells;
    Event<SceneObject&, int> _onCellBound;
};

} // namespace Engine
