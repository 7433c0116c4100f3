/*
 * Keeps a pill under the chosen tab and gives that tab's label its active look. At start it waits
 * for the end of the frame, sizes the pill and selects tab 1. SetPosition then moves the pill and
 * switches the labels, using previousTabPosition to find the one to turn off.
 */
#include "app/gui/Components/TabBar/ScanTabBarAnimation.h"

#include "app/gui/Components/TabBar/ScanTabAnimation.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Gui::Components::TabBar {

void ScanTabBarAnimation::OnStart() { StartRoutine(PlaceAfterLayout()); }

Engine::Routine ScanTabBarAnimation::PlaceAfterLayout() {
    // Both the canvas width and the tabs' anchored positions are read below, so they must be
    // settled first.
    co_await Engine::EndOfFrame{};
    UpdatePillSize();
    SetPosition(1);
}

void ScanTabBarAnimation::UpdatePillSize() {
    Engine::RectTransform* pillRect = pill.Get();
    Engine::RectTransform* canvas = referenceCanvas.Get();
    if (!pillRect || !canvas || referenceResolution.x <= 0) {
        Engine::Log::Error(
            "ScanTabBarAnimation: the pill, the reference canvas or the reference width is missing");
        return;
    }
    // With a referenceSize of 85, a reference width of 1000 and a canvas 2000 wide, the pill
    // becomes 170 wide.
    pillRect->SetSizeAlong(Engine::Axis::Horizontal,
                           referenceSize * canvas->GetSize().x / referenceResolution.x);
}

void ScanTabBarAnimation::SetPosition(int newPosition) {
    if (newPosition < 1 || newPosition > static_cast<int>(tabs.size()) || !tabs[newPosition - 1]) {
        Engine::Log::Error("ScanTabBarAnimation: there is no tab " + std::to_string(newPosition));
        return;
    }
    ScanTabAnimation& tab = *tabs[newPosition - 1].Get();
    if (Engine::RectTransform* pillRect = pill.Get(); pillRect && tab.GetRectTransform())
        Engine::UiTweens::AnchoredX(*pillRect, tab.GetRectTransform()->GetAnchoredPosition().x, duration);
    // Turning the old tab off before the new one on leaves the tab active when the same position
    // is chosen twice.
    if (previousTabPosition > 0 && previousTabPosition <= static_cast<int>(tabs.size()))
        if (ScanTabAnimation* previous = tabs[previousTabPosition - 1].Get()) previous->SetActive(false);
    tab.SetActive(true);
    previousTabPosition = newPosition;
}

} // namespace Gui::Components::TabBar
