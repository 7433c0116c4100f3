/*
 * Switches the label's colour and font together, and gives the tab bar the rectangle whose
 * position the pill slides to.
 */
#include "app/gui/Components/TabBar/ScanTabAnimation.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Gui::Components::TabBar {

void ScanTabAnimation::SetActive(bool v) {
    Engine::Text* text = label.Get();
    if (!text) return;
    text->SetColor(v ? activeColor : inactiveColor);
    text->SetFont(v ? activeFont : inactiveFont);
}

Engine::RectTransform* ScanTabAnimation::GetRectTransform() const {
    // Looked up on first use and again if the weak reference has gone null.
    if (!_rectTransform) _rectTransform = Engine::RectTransform::Of(GetSceneObject());
    return _rectTransform.Get();
}

} // namespace Gui::Components::TabBar
