/*
 * Turns a button press into a click event carrying the item itself, and keeps an on/off state. The
 * button only raises the event; whoever listens decides whether SetToggleState is called.
 */
#include "app/gui/Components/TabBar/TabBarItem.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "engine/ui/Button.h"

namespace Gui::Components::TabBar {

void TabBarItem::OnCreate() {
    Engine::Button* button = GetComponent<Engine::Button>();
    if (!button) button = &GetSceneObject().AddComponent<Engine::Button>();
    _button = button;
    Extensions::ButtonExtensions::SetOnClickListener(*button, [this] { OnClickItem(); });
}

void TabBarItem::OnClickItem() { _onClickEvent.Invoke(*this); }

void TabBarItem::AddOnClickListener(ClickAction onClickAction, bool removeAllListeners) {
    if (removeAllListeners)
        _onClickEvent.Set(std::move(onClickAction));
    else
        _onClickEvent.Add(std::move(onClickAction));
}

// The event fires even if the state is unchanged, so a listener may get OnDeselected several times
// in a row.
void TabBarItem::SetToggleState(bool state, bool) {
    _isOn = state;
    if (state)
        OnSelected.Invoke();
    else
        OnDeselected.Invoke();
}

} // namespace Gui::Components::TabBar
