#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"
#include "engine/strings/Ascii.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace Engine {

static KeyboardFocus* Keyboard() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<KeyboardFocus>() : nullptr;
}

// Drops the trailing code points beyond `limit`.
static void Truncate(std::string& text, int limit) {
    if (limit <= 0) return;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count++ == std::size_t(limit)) {
            text.resize(i);
            return;
        }
    }
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    Apply(Filter(_text), true);
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit;
    Apply(_text, true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    Refresh();
}

void InputField::SetPlaceholder(Text* placeholder) {
    _placeholder = placeholder;
    Refresh();
}

void InputField::Focus() {
    if (_focused || !IsInteractable()) return;
    _focused = true;
    if (KeyboardFocus* keyboard = Keyboard()) keyboard->SetFocused(this);
    _onSelect.Invoke(_text);
}

void InputField::Unfocus() {
    if (!_focused) return;
    if (KeyboardFocus* keyboard = Keyboard(); keyboard && keyboard->GetFocused() == this)
        keyboard->Clear();
    else
        LoseFocus();
}

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    const std::string typed = Filter(utf8);
    if (!typed.empty()) Apply(_text + typed, true);
}

void InputField::PressKey(Key key) {
    if (!_focused) return;
    switch (key) {
    case Key::Backspace: {
        if (_text.empty()) return;
        std::size_t cut = _text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(_text[cut]) & 0xC0) == 0x80) --cut;
        Apply(_text.substr(0, cut), true);
        return;
    }
    case Key::Enter:
        _onSubmit.Invoke(_text);
        Unfocus();
        return;
    case Key::Escape:
    case Key::Tab:
        Unfocus();
        return;
    }
}

void InputField::OnPointerClick(const PointerEvent&) { Focus(); }

void InputField::OnDisable() { Unfocus(); }

void InputField::Apply(std::string text, bool notify) {
    Truncate(text, _characterLimit);
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (notify) _onValueChanged.Invoke(_text);
}

std::string InputField::Filter(std::string_view utf8) const {
    std::string kept;
    for (const char c : utf8) {
        if (c == '\n' || c == '\r') continue;
        if (_contentType == ContentType::Digits && !Strings::Ascii::IsDigit(c)) continue;
        kept += c;
    }
    return kept;
}

void InputField::Refresh() {
    if (Text* shown = _textComponent.Get()) {
        shown->SetRichText(false);
        shown->SetText(_text);
    }
    if (Text* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

void InputField::LoseFocus() {
    if (!_focused) return;
    _focused = false;
    _onEndEdit.Invoke(_text);
}

} // namespace Engine
