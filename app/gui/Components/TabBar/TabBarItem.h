#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class RectTransform;
class Text;
} // namespace Engine

namespace Gui::Components::TabBar {

// One item of the tab bar: the screen it shows, its icon and label, and its selected state.
class TabBarItem : public Engine::Component {
public:
    using ClickAction = std::function<void(TabBarItem&)>;

    std::string relatedScreenKey;
    Engine::WeakRef<Engine::RectTransform> icon;
    Engine::WeakRef<Engine::Text> title;
    // Bound by the item's configuration to its visual changes.
    Engine::Event<> OnSelected;
    Engine::Event<> OnDeselected;

    void OnClickItem();
    void AddOnClickListener(ClickAction onClickAction, bool removeAllListeners = true);
    // `animate` is accepted for the callers' sake; the events decide how the change looks.
    void SetToggleState(bool state, bool animate = true);
    void SetToggleOn(bool animate = true) { SetToggleState(true, animate); }
    void SetToggleOff(bool animate = true) { SetToggleState(false, animate); }
    void Toggle() { SetToggleState(!_isOn); }
    bool IsOn() const { return _isOn; }

protected:
    void OnCreate() override;

private:
    Engine::WeakRef<Engine::Button> _button;
    bool _isOn = false;
    Engine::Event<TabBarItem&> _onClickEvent;
};

} // namespace Gui::Components::TabBar
