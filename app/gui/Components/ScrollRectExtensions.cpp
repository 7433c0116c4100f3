/*
 * Scrolls a view directly to a target inside it, without animation. LocalPositions measures the
 * content and the target in the view's own space, and SnapTo moves the content by their
 * difference.
 */
#include "app/gui/Components/ScrollRectExtensions.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

namespace Gui::Components {

bool ScrollRectExtensions::LocalPositions(Engine::ScrollRect& scrollRect, const Engine::RectTransform& target,
                                          Engine::Vector2& content, Engine::Vector2& position) {
    const Engine::RectTransform* contentRect = scrollRect.GetContent();
    const auto* view = Engine::RectTransform::Of(scrollRect.GetSceneObject());
    if (!contentRect || !view) return false;
    // Pending layout is carried out first, or the positions read below could be out of date.
    if (Engine::UiSystem* ui = Engine::UiSystem::Current()) ui->UpdateNow();
    const auto local = [view](const Engine::Transform& t) {
        const Engine::Vector3 world = t.GetPosition();
        return view->WorldToLocalPoint({world.x, world.y});
    };
    content = local(*contentRect);
    position = local(target);
    return true;
}

void ScrollRectExtensions::SnapTo(Engine::ScrollRect& scrollRect, const Engine::RectTransform& target,
                                  float offsetX, float offsetY) {
    Engine::Vector2 c, t;
    if (!LocalPositions(scrollRect, target, c, t)) return;
    t += Engine::Vector2{offsetX, offsetY};
    // On an axis that does not scroll the target takes the content's coordinate, so the difference
    // there is 0.
    if (!scrollRect.GetHorizontal()) t.x = c.x;
    if (!scrollRect.GetVertical()) t.y = c.y;
    // Content at y 50 and a target at y -150 give 50 - (-150) = 200. The content is not null here,
    // because LocalPositions has checked it.
    scrollRect.GetContent()->SetAnchoredPosition(c - t);
}

} // namespace Gui::Components
