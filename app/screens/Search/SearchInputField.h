#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>

namespace Engine {
class Button;
class InputField;
class Text;
} // namespace Engine

namespace Modules::SearchModule::Scripts::Components {

// The search's text field with its placeholder, clear button and search button, on the field's object.
// It passes the field's focus, changes and submits on as its own events.
class SearchInputField : public Engine::Component {
public:
    Engine::Event<const std::string&> onSubmit;
    Engine::Event<const std::string&> onValueChanged;
    Engine::Event<> onClearSearchButtonClick;
    Engine::Event<> onSelect;
    std::string placeHolderInstructions = "Search";
    Engine::WeakRef<Engine::Text> placeHolderText;
    Engine::WeakRef<Engine::Button> clearSearchButton;
    Engine::WeakRef<Engine::Button> searchButton;

    // Sets the text without raising the change event.
    void Fill(const std::string& data);
    std::string GetValue() const;
    void ClearInputField();
    Engine::InputField* GetInputField() const { return _inputField.Get(); }

    void OnSearchButtonClick();
    void OnClearSearchButtonClick();
    void OnSubmitInputField(const std::string& text);
    void OnValueChanged(const std::string& text);
    void OnSelectInputField(const std::string& text);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowClearButton(bool shown);

    Engine::WeakRef<Engine::InputField> _inputField;
};

} // namespace Modules::SearchModule::Scripts::Components
