#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Button;
}

namespace Gui::Components::Buttons {

// Reopens the scanning tutorial from its first page, watched or not.
class TutorialButton : public Engine::Component {
public:
    void OnButtonClick();

protected:
    void OnStart() override;

private:
    Engine::WeakRef<Engine::Button> _button;
};

} // namespace Gui::Components::Buttons
