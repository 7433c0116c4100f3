#pragma once
#include "engine/core/Component.h"

namespace Engine {
class InputField;
}

namespace Gui::Components {

// Moves the focus on to the next field as soon as the current one is full (a date typed in three fields).
class InputFieldAutoNavigation : public Engine::Component {
public:
    Engine::WeakRef<Engine::InputField> currentInputField;
    Engine::WeakRef<Engine::InputField> nextInputField;

protected:
    void OnStart() override;

private:
    void OnValueChanged(const std::string& text);
};

} // namespace Gui::Components
