#pragma once
#include "app/gui/Interfaces/IToggleState.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Color.h"

namespace Engine {
class Button;
class Graphic;
} // namespace Engine

namespace Favorites {

// The heart: a tinted image whose click is raised for its owner to handle.
class FavoriteButton : public Engine::Component, public Gui::Interfaces::IToggleState {
public:
    Engine::Event<> onClick;
    // The heart: a picture or an icon glyph.
    Engine::Graphic* image = nullptr;
    Engine::Color enableColor;
    Engine::Color disableColor;

    bool IsOn() const override { return _isOn; }
    void Toggle() override { SetToggleState(!_isOn, false); }
    // The flag has no effect: the heart changes at once.
    void SetToggleOn(bool animate) override;
    void SetToggleOff(bool animate) override;
    void SetToggleState(bool state, bool animate) override;
    Engine::Button* GetButton() const { return _button.Get(); }

protected:
    void OnCreate() override;

private:
    bool _isOn = false;
    Engine::WeakRef<Engine::Button> _button;
};

} // namespace Favorites
