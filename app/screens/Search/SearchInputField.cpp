/*
 * Turns the events of an engine input field and two buttons into the search's own events, and
 * keeps the placeholder and clear button in step with them. The field is looked up at creation and
 * the handlers are attached at start, so the text can be read or filled in between. Selecting and
 * typing adjust the visuals first and then notify the listeners.
 */
#include "app/screens/Search/SearchInputField.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace Modules::SearchModule::Scripts::Components {

void SearchInputField::OnCreate() { _inputField = GetComponent<Engine::InputField>(); }

void SearchInputField::OnStart() {
    if (Engine::Text* placeholder = placeHolderText.Get()) placeholder->SetText(placeHolderInstructions);
    if (Engine::InputField* field = _inputField.Get()) {
        field->OnSelect().Add(*this, [this](const std::string& text) { OnSelectInputField(text); });
        field->OnValueChanged().Add(*this, [this](const std::string& text) { OnValueChanged(text); });
        field->OnSubmit().Add(*this, [this](const std::string& text) { OnSubmitInputField(text); });
    }
    if (Engine::Button* clear = clearSearchButton.Get()) {
        clear->OnClick().Add(*this, [this] { OnClearSearchButtonClick(); });
        ShowClearButton(false);
    }
    if (Engine::Button* search = searchButton.Get())
        search->OnClick().Add(*this, [this] { OnSearchButtonClick(); });
}

void SearchInputField::Fill(const std::string& data) {
    if (Engine::InputField* field = _inputField.Get()) field->SetTextWithoutNotify(data);
    ShowClearButton(!data.empty());
}

std::string SearchInputField::GetValue() const {
    const Engine::InputField* field = _inputField.Get();
    return field ? field->GetText() : std::string();
}

void SearchInputField::ClearInputField() {
    if (Engine::InputField* field = _inputField.Get()) field->SetText({});
    if (Engine::Text* placeholder = placeHolderText.Get()) placeholder->SetText(placeHolderInstructions);
    // Reads the field back instead of assuming it is empty; without a field the value is empty
    // too, and the button is hidden.
    ShowClearButton(!GetValue().empty());
}

void SearchInputField::OnSearchButtonClick() {
    const std::string text = GetValue();
    // The button raises nothing for an empty field, whereas a submit from the field itself is
    // passed on even when empty.
    if (!text.empty()) onSubmit.Invoke(text);
}

void SearchInputField::OnClearSearchButtonClick() {
    ClearInputField();
    ShowClearButton(false);
    // Has to come before the selection below: a listener that closes its view on clearing would
    // otherwise undo what the selection has just opened.
    onClearSearchButtonClick.Invoke();
    Engine::InputField* field = _inputField.Get();
    if (!field) return;
    // A field that kept the focus is selected again all the same, so the history comes back.
    if (field->IsFocused())
        OnSelectInputField(field->GetText());
    else
        field->Focus();
}

void SearchInputField::OnSubmitInputField(const std::string& text) { onSubmit.Invoke(text); }

void SearchInputField::OnValueChanged(const std::string& text) {
    // With the focus, the button stays even when the last character is deleted; without it, the
    // text alone decides.
    ShowClearButton(!text.empty() || (_inputField && _inputField->IsFocused()));
    onValueChanged.Invoke(text);
}

void SearchInputField::OnSelectInputField(const std::string&) {
    if (Engine::Text* placeholder = placeHolderText.Get()) placeholder->SetText({});
    ShowClearButton(true);
    onSelect.Invoke();
}

void SearchInputField::ShowClearButton(bool shown) {
    if (Engine::Button* clear = clearSearchButton.Get()) clear->GetSceneObject().SetActive(shown);
}

} // namespace Modules::SearchModule::Scripts::Components
