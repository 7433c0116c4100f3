/*
 * Shows a long vertical list with only as many cell objects as the view needs. The content is
 * sized for all rows, and UpdateCells works out from its scroll position which rows are visible,
 * frees the cells of the others and binds free cells to rows that came into view. An index of -1
 * marks a free cell. Rows that stay visible keep their cell untouched until RefillCells frees them
 * all.
 */
#include "engine/ui/RecyclingScrollView.h"

#include "engine/ui/ListCell.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollCellReceiver.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

RecyclingScrollView::RecyclingScrollView() { SetHorizontal(false); }

void RecyclingScrollView::SetTotalCount(int count) {
    _totalCount = std::max(0, count);
    SizeContent();
    UpdateCells();
}

// Resizes the content but does not move cells already bound; RefillCells places them anew. Height
// 0 makes UpdateCells measure the template.
void RecyclingScrollView::SetCellHeight(float height) {
    if (!std::isfinite(height) || height < 0) return;
    _cellHeight = height;
    SizeContent();
}

void RecyclingScrollView::SetSpacing(float spacing) {
    if (!std::isfinite(spacing)) return;
    _spacing = spacing;
    SizeContent();
}

void RecyclingScrollView::SetPadding(float top, float bottom) {
    if (!std::isfinite(top) || !std::isfinite(bottom)) return;
    _paddingTop = top;
    _paddingBottom = bottom;
    SizeContent();
}

void RecyclingScrollView::RefillCells(int startIndex) {
    RectTransform* content = GetContent();
    if (!content) return;
    Stop();
    // Freeing every cell forces the visible rows to be bound again, so they pick up changed data.
    for (Cell& cell : _cells) cell.index = -1;
    SizeContent();
    const int start = std::clamp(startIndex, 0, std::max(0, _totalCount - 1));
    // Stops the last row at the bottom of the view: with 500 of content and a view of 200, a start
    // row at 400 is held at 300.
    const float maxOffset = std::max(0.0f, content->GetRect().height - GetViewBounds().height);
    // Calls the base version, because the override would update the cells here and again below.
    ScrollRect::SetContentPosition({content->GetAnchoredPosition().x, std::min(maxOffset, start * Step())});
    UpdateCells();
}

SceneObject* RecyclingScrollView::GetCellAt(int index) const {
    for (const Cell& cell : _cells)
        if (cell.index == index) return cell.object.Get();
    return nullptr;
}

void RecyclingScrollView::SetContentPosition(Vector2 position) {
    ScrollRect::SetContentPosition(position);
    UpdateCells();
}

void RecyclingScrollView::SizeContent() {
    RectTransform* content = GetContent();
    if (!content) return;
    // Anchored and pivoted at the top, so the content grows downwards and its anchored y is the
    // distance scrolled.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    // One gap fewer than rows: 3 rows of 40 with spacing 10 take 120 + 20 = 140. The maximum keeps
    // an empty list from counting a negative gap.
    const float rows = _totalCount * _cellHeight + std::max(0, _totalCount - 1) * _spacing;
    content->SetSizeDelta({0, _paddingTop + rows + _paddingBottom});
}

void RecyclingScrollView::UpdateCells() {
    RectTransform* content = GetContent();
    // Must come first: the code below dereferences the cell objects without checking them.
    std::erase_if(_cells, [](const Cell& c) { return !c.object; });
    if (!content || !_template.IsSet()) return;
    if (_cellHeight <= 0 && _totalCount > 0) {
        // The template's own height sets the rows.
        Cell* first = TakeCell();
        if (!first) return;
        _cellHeight = RectTransform::Of(*first->object.Get())->GetRect().height;
        SizeContent();
        if (_cellHeight <= 0) return;
    }
    // An empty range: every cell is freed and the binding loop does not run.
    int first = 0, last = -1;
    if (_totalCount > 0 && Step() > 0) {
        const float offset = content->GetAnchoredPosition().y - _paddingTop;
        const float view = GetViewBounds().height;
        // With a step of 50, offset 120 and view height 200, rows 2 to 6 are shown. Clamping
        // covers scrolling beyond either end.
        first = std::clamp(int(std::floor(offset / Step())), 0, _totalCount - 1);
        last = std::clamp(int(std::floor((offset + std::max(0.0f, view)) / Step())), 0, _totalCount - 1);
    }
    // Freed before binding, so that cells of rows gone from view are reused before new ones are
    // made.
    for (Cell& cell : _cells)
        if (cell.index < first || cell.index > last) {
            cell.index = -1;
            cell.object.Get()->SetActive(false);
        }
    for (int index = first; index <= last; ++index) {
        if (GetCellAt(index)) continue;
        Cell* cell = TakeCell();
        if (!cell) return;
        Bind(*cell, index);
    }
}

// The pointer is into the vector, so a later call that adds a cell can invalidate it. Null means
// no usable cell could be made.
RecyclingScrollView::Cell* RecyclingScrollView::TakeCell() {
    for (Cell& cell : _cells)
        if (cell.index < 0) return &cell;
    SceneObject* object = Instantiate(_template, &GetContent()->GetSceneObject());
    if (!object) return nullptr;
    if (!RectTransform::Of(*object)) {
        Log::Error(fmt::format("The cell template \"{}\" has no RectTransform", _template.GetName()));
        Destroy(*object);
        return nullptr;
    }
    if (!object->GetComponent<ListCell>()) object->AddComponent<ListCell>();
    object->SetActive(false);
    _cells.push_back({object, -1});
    return &_cells.back();
}

void RecyclingScrollView::Bind(Cell& cell, int index) {
    SceneObject& object = *cell.object.Get();
    cell.index = index;
    RectTransform& rect = *RectTransform::Of(object);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, _cellHeight});
    // Negative because rows run down from the top: row 3 with a step of 50 and padding 10 lies at
    // -160.
    rect.SetAnchoredPosition({0, -(_paddingTop + index * Step())});
    object.SetActive(true);
    for (ScrollCellReceiver* receiver : object.GetComponentsInChildren<ScrollCellReceiver>(true))
        receiver->ScrollCellIndex(index);
    // Comes after the receivers, so listeners find them already told their index.
    _onCellBound.Invoke(object, index);
}

} // namespace Engine
