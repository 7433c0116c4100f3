/*
 * Lays pages side by side in the scroll content and settles on one of them after a drag. The end
 * of a drag picks the nearest page as target, and late updates then ease the content towards it;
 * outside a snap the base scrolling runs instead. The current page changes when a snap arrives or
 * at once through GoToPage, and its event is raised only on a real change.
 */
#include "engine/ui/PagedScrollView.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

PagedScrollView::PagedScrollView() {
    SetVertical(false);
    SetInertia(false);
}

void PagedScrollView::AddPage(SceneObject& page) {
    RectTransform* content = GetContent();
    if (!content || !RectTransform::Of(page)) return;
    page.SetParent(&content->GetSceneObject());
    LayoutPages();
}

std::vector<SceneObject*> PagedScrollView::RemoveAllPages() {
    // The pointers are gathered before detaching, since that changes the child list they come
    // from. The detached pages go back to the caller.
    std::vector<SceneObject*> pages = GetPages();
    for (SceneObject* page : pages) page->SetParent(nullptr);
    _snapping = false;
    LayoutPages();
    SetCurrentPage(0);
    return pages;
}

std::vector<SceneObject*> PagedScrollView::GetPages() const {
    std::vector<SceneObject*> pages;
    if (RectTransform* content = GetContent()) {
        const SceneObject& object = content->GetSceneObject();
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) pages.push_back(&object.GetChild(i));
    }
    return pages;
}

void PagedScrollView::GoToPage(int index) {
    RectTransform* content = GetContent();
    if (!content) return;
    const int count = GetPageCount();
    // Without pages the upper bound is still 0, so the target becomes page 0.
    _target = std::clamp(index, 0, std::max(0, count - 1));
    _snapping = false;
    Stop();
    // Pages run to the right, so the content moves left: page 2 at width 300 puts it at -600.
    SetContentPosition({-_target * PageWidth(), content->GetAnchoredPosition().y});
    SetCurrentPage(_target);
}

void PagedScrollView::SetSnapDuration(float seconds) {
    if (std::isfinite(seconds) && seconds >= 0) _snapDuration = seconds;
}

void PagedScrollView::LayoutPages() {
    RectTransform* content = GetContent();
    if (!content) return;
    const float width = PageWidth();
    const std::vector<SceneObject*> pages = GetPages();
    // Anchored to the left edge and stretched over the full height; the zero height delta below
    // adds nothing to that stretch.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({width * float(pages.size()), 0});
    for (std::size_t i = 0; i < pages.size(); ++i) {
        RectTransform* rect = RectTransform::Of(*pages[i]);
        if (!rect) continue;
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({width, 0});
        rect->SetAnchoredPosition({width * float(i), 0});
    }
    _laidOutWidth = width;
    // Keeps the current page in view after a width change. During a snap the position is left to
    // OnLateUpdate, which works out its goal from the new width.
    if (!_snapping) SetContentPosition({-_currentPage * width, content->GetAnchoredPosition().y});
}

void PagedScrollView::OnDragBegin(const PointerEvent& event) {
    // A new drag cancels the snap, which would otherwise keep pulling the content away from the
    // pointer.
    _snapping = false;
    ScrollRect::OnDragBegin(event);
}

void PagedScrollView::OnDragEnd(const PointerEvent& event) {
    ScrollRect::OnDragEnd(event);
    Stop();
    // Chosen from where the content lies after the base has handled the release, not from the
    // speed of the drag.
    _target = NearestPage();
    _snapping = GetPageCount() > 0;
}

void PagedScrollView::OnLateUpdate() {
    RectTransform* content = GetContent();
    if (!content) return;
    if (PageWidth() != _laidOutWidth) LayoutPages();
    if (!_snapping) {
        ScrollRect::OnLateUpdate();
        return;
    }
    const Vector2 position = content->GetAnchoredPosition();
    const float goal = -_target * PageWidth();
    const float dt = Time::UnscaledDeltaTime();
    // Exponential approach: about 95 % of the way in one snap duration.
    const float keep = _snapDuration > 0 ? std::exp(-3.0f * dt / _snapDuration) : 0.0f;
    float x = goal + (position.x - goal) * keep;
    // The approach alone would only creep closer, so the last half unit is closed in one step,
    // ending the snap.
    if (std::fabs(x - goal) < 0.5f) {
        x = goal;
        _snapping = false;
    }
    SetContentPosition({x, position.y});
    if (_snapping)
        Runtime::Current().Demand().Request();
    else
        SetCurrentPage(_target);
}

float PagedScrollView::PageWidth() const { return std::max(0.0f, GetViewBounds().width); }

int PagedScrollView::NearestPage() const {
    const RectTransform* content = GetContent();
    const float width = PageWidth();
    // Without a positive width there is no page to work out, and the division below would fail.
    if (!content || width <= 0) return 0;
    // At width 300 a content position of -460 gives 1.53, so page 2. The clamp handles content
    // dragged past either end.
    const int nearest = int(std::lround(-content->GetAnchoredPosition().x / width));
    return std::clamp(nearest, 0, std::max(0, GetPageCount() - 1));
}

void PagedScrollView::SetCurrentPage(int index) {
    if (index == _currentPage) return;
    // Stored before the event, so listeners that ask for the current page get the new one.
    _currentPage = index;
    _onPageChanged.Invoke(index);
}

} // namespace Engine
