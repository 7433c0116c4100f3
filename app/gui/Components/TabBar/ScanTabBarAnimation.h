#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

#include <vector>

namespace Engine {
class RectTransform;
}

namespace Gui::Components::TabBar {

class ScanTabAnimation;

// A pill-shaped highlight that slides between text tabs.
class ScanTabBarAnimation : public Engine::Component {
public:
    float duration = 0.2f;
    Engine::WeakRef<Engine::RectTransform> pill;
    Engine::WeakRef<Engine::RectTransform> referenceCanvas;
    Engine::Vector2 referenceResolution;
    float referenceSize = 85;
    std::vector<Engine::WeakRef<ScanTabAnimation>> tabs;
    // 1-based; 0 while no tab has been chosen.
    int previousTabPosition = 0;

    // Keeps the pill's designed width in proportion to the canvas width.
    void UpdatePillSize();
    // Slides the pill under tab `newPosition` (1-based) and makes that tab the active one.
    void SetPosition(int newPosition);

protected:
    void OnStart() override;

private:
    Engine::Routine PlaceAfterLayout();
};

} // namespace Gui::Components::TabBar
