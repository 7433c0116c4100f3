#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Gui::Components::TabBar {

// One text tab under the scan tabs' pill: its label changes colour and font with its state.
class ScanTabAnimation : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> label;
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color inactiveColor = Engine::Color::White();
    std::string activeFont;
    std::string inactiveFont;

    void SetActive(bool v);
    Engine::RectTransform* GetRectTransform() const;

private:
    mutable Engine::WeakRef<Engine::RectTransform> _rectTransform;
};

} // namespace Gui::Components::TabBar
