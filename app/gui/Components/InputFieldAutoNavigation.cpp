/*
 * Listens to the current field's text and focuses the next field when the text reaches the
 * character limit.
 */
#include "app/gui/Components/InputFieldAutoNavigation.h"

#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"

namespace Gui::Components {

void InputFieldAutoNavigation::OnStart() {
    if (Engine::InputField* field = currentInputField.Get())
        field->OnValueChanged().Add(*this, [this](const std::string& text) { OnValueChanged(text); });
}

void InputFieldAutoNavigation::OnValueChanged(const std::string& text) {
    const Engine::InputField* field = currentInputField.Get();
    Engine::InputField* next = nextInputField.Get();
    // Without a positive limit the field never counts as full.
    if (!field || !next || field->GetCharacterLimit() <= 0) return;
    // Code points are counted, not bytes: two accented letters fill a limit of 2 even when they
    // take four bytes.
    if (Engine::RichText::CodePointCount(text) == static_cast<std::size_t>(field->GetCharacterLimit()))
        next->Focus();
}

} // namespace Gui::Components
