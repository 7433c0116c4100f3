#pragma once
#include "engine/core/Event.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/Control.h"
#include "engine/ui/Key.h"

#include <string>

namespace Engine {

class Text;

// A single-line text entry. A click gives it the keyboard focus (raising the select event); typed
// text and keys then edit its text at the end, raising the value event on each change; Enter submits
// and gives the focus up. The shown text and the placeholder are two Text graphics it keeps current.
class InputField : public Control, public ClickHandler {
public:
    enum class ContentType { Standard, Digits };

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { Apply(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Apply(std::move(text), false); }
    ContentType GetContentType() const { return _contentType; }
    void SetContentType(ContentType type);
    // At most this many characters; zero or less is no limit.
    int GetCharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    Text* GetTextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Text* GetPlaceholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Text* placeholder);

    bool IsFocused() const { return _focused; }
    // Takes the keyboard focus from whatever had it.
    void Focus();
    // Gives the focus up, raising the end-of-edit event.
    void Unfocus();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }
    Event<const std::string&>& OnSelect() { return _onSelect; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    // Keyboard input while focused.
    void InsertText(std::string_view utf8);
    void PressKey(Key key);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    friend class KeyboardFocus;
    void Apply(std::string text, bool notify);
    std::string Filter(std::string_view utf8) const;
    void Refresh();
    void LoseFocus();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    WeakRef<Text> _textComponent;
    WeakRef<Text> _placeholder;
    bool _focused = false;
    Event<const std::string&> _onValueChanged, _onSubmit, _onSelect, _onEndEdit;
};

} // namespace Engine
