#pragma once
#include "engine/ui/ScrollRect.h"

#include <vector>

namespace Engine {

class SceneObject;

// A horizontal carousel of pages as wide as the viewport. Released after a drag, it glides to the
// nearest page; the page-changed event follows every change of the current page.
class PagedScrollView : public ScrollRect {
public:
    PagedScrollView();

    // Moves `page` under the content, after the others.
    void AddPage(SceneObject& page);
    // Takes every page out of the content (to the scene's root) and hands them back, in order.
    std::vector<SceneObject*> RemoveAllPages();
    std::vector<SceneObject*> GetPages() const;
    int GetPageCount() const { return int(GetPages().size()); }

    int GetCurrentPage() const { return _currentPage; }
    // Shows page `index` (clamped) at once.
    void GoToPage(int index);
    // Seconds the glide to a page takes, roughly.
    float GetSnapDuration() const { return _snapDuration; }
    void SetSnapDuration(float seconds);
    bool IsSnapping() const { return _snapping; }
    Event<int>& OnPageChanged() { return _onPageChanged; }

    // Places the pages side by side and sizes the content to hold them.
    void LayoutPages();

    void OnDragBegin(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent& event) override;

protected:
    void OnLateUpdate() override;

private:
    float PageWidth() const;
    int NearestPage() const;
    void SetCurrentPage(int index);

    int _currentPage = 0;
    int _target = 0;
    bool _snapping = false;
    float _snapDuration = 0.25f;
    float _laidOutWidth = -1;
    Event<int> _onPageChanged;
};

} // namespace Engine
