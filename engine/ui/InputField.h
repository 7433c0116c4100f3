#pragma once
#include "engine/core/Event.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/Color.h"
#include "engine/ui/Control.h"
#include "engine/ui/Key.h"

#include <cstddef>
#include <optional>
#include <string>

namespace Engine {

class Text;

// A single-line text entry. A click gives it the keyboard focus (raising the select event); typed text
// and keys then edit its text at the caret, replacing the selection, and raise the value event on each
// change; Enter submits and gives the focus up. Text the input method is still composing (accents, a
// phone's word being typed) is shown at the caret, underlined, and becomes part of the text only when
// the input method commits it. The shown text and the placeholder are two Text graphics it keeps
// current; while focused, the shown text carries the caret and the selection in the caret's colour.
class InputField : public Control, public ClickHandler {
public:
    enum class ContentType { Standard, Digits };
    // The caret drawn in the shown text while the field has the focus.
    static constexpr const char* CaretMark = "|";

    const std::string& GetText() const { return _text; }
    // Puts the caret at the end, nothing selected.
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
    Color GetCaretColor() const { return _caretColor; }
    void SetCaretColor(Color color);

    // Byte offsets into the text, always at code point boundaries; the selection runs between the anchor
    // and the caret, in either order.
    std::size_t GetCaretPosition() const { return _caret; }
    std::size_t GetSelectionAnchor() const { return _anchor; }
    void Select(std::size_t anchor, std::size_t caret);
    std::string GetSelectedText() const;
    const std::string& GetComposition() const { return _composition; }

    bool IsFocused() const { return _focused; }
    // Takes the keyboard focus from whatever had it.
    void Focus();
    // Gives the focus up, raising the end-of-edit event.
    void Unfocus();

    Event<const std::string&>& OnValueChanged() { return _onValueChanged; }
    Event<const std::string&>& OnSubmit() { return _onSubmit; }
    Event<const std::string&>& OnSelect() { return _onSelect; }
    Event<const std::string&>& OnEndEdit() { return _onEndEdit; }

    // Keyboard input while focused: committed text, keys, and the input method's text in the making
    // (empty when it is dropped or committed).
    void InsertText(std::string_view utf8);
    void PressKey(Key key);
    void SetComposition(std::string_view utf8);

    // Focuses the field; a tap on its text also puts the caret there.
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisable() override;

private:
    friend class KeyboardFocus;
    void Apply(std::string text, bool notify);
    // Replaces the selection with `typed` (cut to the character limit), leaving the caret after it.
    void ReplaceSelection(std::string_view typed);
    void Edit(std::string text, std::size_t caret);
    std::string Filter(std::string_view utf8) const;
    std::size_t SelectionStart() const;
    std::size_t SelectionEnd() const;
    void MoveCaret(std::size_t to, bool extend);
    // The caret position under a screen point, when the point is over the shown text.
    std::optional<std::size_t> CaretAt(Vector2 screen) const;
    void Refresh();
    void LoseFocus();

    std::string _text;
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    std::string _composition;
    std::size_t _shownFrom = 0; // where the stretch of a long text shown begins
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    WeakRef<Text> _textComponent;
    WeakRef<Text> _placeholder;
    Color _caretColor{0.17f, 0.17f, 0.17f, 1};
    bool _focused = false;
    Event<const std::string&> _onValueChanged, _onSubmit, _onSelect, _onEndEdit;
};

} // namespace Engine
