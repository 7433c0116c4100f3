/*
 * Edits a single line of UTF-8 text with a caret, a selection and text still being composed. The
 * caret and anchor are byte offsets that must lie on code point boundaries, and the selection is
 * whatever lies between them. Typed and pasted text passes through Filter, then ReplaceSelection,
 * which applies the limit, then Edit. Edit and Apply store the text and refresh the display before
 * they notify listeners. Focus gates typing, composition and keys, which are ignored without it.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Clipboard.h"
#include "engine/strings/Ascii.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace Engine {

namespace {

KeyboardFocus* Keyboard() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<KeyboardFocus>() : nullptr;
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back over continuation bytes to a lead byte: in "aé", 3 bytes long, going back from 3
// gives 1, so an accented letter is never split.
std::size_t PreviousCodePoint(const std::string& text, std::size_t at) {
    if (at == 0) return 0;
    std::size_t i = at - 1;
    while (i > 0 && IsContinuation(text[i])) --i;
    return i;
}

std::size_t NextCodePoint(const std::string& text, std::size_t at) {
    if (at >= text.size()) return text.size();
    std::size_t i = at + 1;
    while (i < text.size() && IsContinuation(text[i])) ++i;
    return i;
}

// The byte offset after the first `count` code points (the whole text when it has fewer).
std::size_t AfterCodePoints(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // The offset returned is where code point number `count`, counted from 0, begins: in "aéb"
        // a count of 2 gives byte 3.
        if (seen++ == count) return i;
    }
    return text.size();
}

// A long text is shown as the stretch around the caret that fits the box, judged from the font size with
// glyphs a little wider than most, so that the caret at either end stays inside.
constexpr float ShownAdvance = 0.6f;

} // namespace

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    // Text already present is filtered again, so switching to Digits drops its other characters
    // and puts the caret at the end.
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

void InputField::SetCaretColor(Color color) {
    _caretColor = color;
    Refresh();
}

void InputField::Select(std::size_t anchor, std::size_t caret) {
    // Clamps to the text and moves back off a continuation byte, so callers may pass any offset.
    auto boundary = [this](std::size_t at) {
        at = std::min(at, _text.size());
        while (at > 0 && at < _text.size() && IsContinuation(_text[at])) --at;
        return at;
    };
    _anchor = boundary(anchor);
    _caret = boundary(caret);
    Refresh();
}

std::string InputField::GetSelectedText() const {
    return _text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

void InputField::Focus() {
    if (_focused || !IsInteractable()) return;
    // Set before the keyboard is told, so that a nested Focus call returns at once.
    _focused = true;
    if (KeyboardFocus* keyboard = Keyboard()) keyboard->SetFocused(this);
    Refresh();
    _onSelect.Invoke(_text);
}

void InputField::Unfocus() {
    if (!_focused) return;
    // The field ends its own focus only if there is no keyboard service or that service holds
    // something else; otherwise focus is given up through the service.
    if (KeyboardFocus* keyboard = Keyboard(); keyboard && keyboard->GetFocused() == this)
        keyboard->Clear();
    else
        LoseFocus();
}

void InputField::InsertText(std::string_view utf8) {
    if (!_focused || !IsInteractable()) return;
    _composition.clear();
    const std::string typed = Filter(utf8);
    // Even if nothing survives the filter, the display must be refreshed because the composition
    // was just dropped.
    if (typed.empty()) {
        Refresh();
        return;
    }
    ReplaceSelection(typed);
}

void InputField::SetComposition(std::string_view utf8) {
    if (!_focused) return;
    // The composition stays out of _text, so it neither counts towards the limit nor notifies
    // listeners.
    _composition = Filter(utf8);
    Refresh();
}

void InputField::PressKey(Key key) {
    if (!_focused) return;
    const std::size_t start = SelectionStart(), end = SelectionEnd();
    switch (key) {
    case Key::Backspace:
        // A selection is deleted on its own; the character before the caret goes only when nothing
        // is selected.
        if (start != end)
            ReplaceSelection({});
        else if (_caret > 0)
            Edit(_text.substr(0, PreviousCodePoint(_text, _caret)) + _text.substr(_caret),
                 PreviousCodePoint(_text, _caret));
        return;
    case Key::Delete:
        if (start != end)
            ReplaceSelection({});
        else if (_caret < _text.size())
            Edit(_text.substr(0, _caret) + _text.substr(NextCodePoint(_text, _caret)), _caret);
        return;
    case Key::Left:
        // With a selection, an arrow collapses it to the near end instead of stepping from the
        // caret.
        MoveCaret(start != end ? start : PreviousCodePoint(_text, _caret), false);
        return;
    case Key::Right:
        MoveCaret(start != end ? end : NextCodePoint(_text, _caret), false);
        return;
    case Key::Home:
    case Key::SelectHome:
        MoveCaret(0, key == Key::SelectHome);
        return;
    case Key::End:
    case Key::SelectEnd:
        MoveCaret(_text.size(), key == Key::SelectEnd);
        return;
    case Key::SelectLeft:
        MoveCaret(PreviousCodePoint(_text, _caret), true);
        return;
    case Key::SelectRight:
        MoveCaret(NextCodePoint(_text, _caret), true);
        return;
    case Key::SelectAll:
        Select(0, _text.size());
        return;
    case Key::Copy:
    case Key::Cut:
        // An empty selection leaves the clipboard as it was.
        if (start == end) return;
        if (Runtime* runtime = Runtime::CurrentOrNull())
            runtime->Service<Clipboard>().SetText(GetSelectedText());
        if (key == Key::Cut) ReplaceSelection({});
        return;
    case Key::Paste:
        // Pasting goes through InsertText, so line breaks are dropped and the limit holds.
        if (Runtime* runtime = Runtime::CurrentOrNull()) InsertText(runtime->Service<Clipboard>().GetText());
        return;
    case Key::Enter:
        // Submit listeners run while the field is still focused and the selection intact.
        _onSubmit.Invoke(_text);
        Unfocus();
        return;
    case Key::Escape:
    case Key::Tab:
        Unfocus();
        return;
    }
}

void InputField::OnPointerClick(const PointerEvent& event) {
    // Measured before Focus, which adds the caret mark to the line and would shift what the user
    // tapped on.
    const std::optional<std::size_t> at = CaretAt(event.position);
    Focus();
    if (at && _focused) MoveCaret(*at, false);
}

std::optional<std::size_t> InputField::CaretAt(Vector2 screen) const {
    const Text* shown = _textComponent.Get();
    const RectTransform* rect = shown ? RectTransform::Of(shown->GetSceneObject()) : nullptr;
    // No text or no rectangle gives no position; the click then only focuses.
    if (!rect || _text.empty()) return std::nullopt;
    const Rect box = rect->GetRect();
    const Vector2 local = rect->ScreenToLocalPoint(screen);
    // The stretch shown when unfocused starts at the text's start; focused, where Refresh put it.
    const std::size_t from = _focused ? _shownFrom : 0;
    // Focused, the shown line carries the caret mark (and the text in composition) at the caret.
    const std::size_t caret = _caret - std::min(_caret, from);
    const std::string inserted = _focused ? _composition + CaretMark : std::string();
    const std::string line = _text.substr(from, caret) + inserted + _text.substr(from + caret);
    const TextMeasurer& measurer = TextMeasurer::Current();
    const float width = measurer.LineWidth(*shown, line);
    float left = box.x;
    switch (shown->GetAlignment()) {
    case Alignment::UpperCenter:
    case Alignment::MiddleCenter:
    case Alignment::LowerCenter:
        left += (box.width - width) / 2;
        break;
    case Alignment::UpperRight:
    case Alignment::MiddleRight:
    case Alignment::LowerRight:
        left += box.width - width;
        break;
    default:
        break;
    }
    std::size_t offset = measurer.OffsetAt(*shown, line, local.x - left);
    // Maps an offset in the shown line back to the text. With the caret at 3 and 4 inserted bytes,
    // offset 5 falls inside the insertion and becomes 3, while 9 becomes 5.
    if (offset > caret) offset = offset < caret + inserted.size() ? caret : offset - inserted.size();
    return from + offset;
}

void InputField::OnDisable() { Unfocus(); }

void InputField::Apply(std::string text, bool notify) {
    // A limit of 0 or less means none: the byte count is never below the code point count, so the
    // whole text is kept.
    text.resize(AfterCodePoints(text, _characterLimit > 0 ? std::size_t(_characterLimit) : text.size()));
    _caret = _anchor = text.size();
    // Unchanged text notifies nobody, but the caret has moved to the end and must be redrawn.
    if (text == _text) {
        Refresh();
        return;
    }
    _text = std::move(text);
    Refresh();
    if (notify) _onValueChanged.Invoke(_text);
}

void InputField::ReplaceSelection(std::string_view typed) {
    const std::size_t start = SelectionStart(), end = SelectionEnd();
    if (_characterLimit > 0) {
        const std::size_t kept = RichText::CodePointCount(_text) -
                                 RichText::CodePointCount(std::string_view(_text).substr(start, end - start));
        // Selected text frees its room: with a limit of 10 and 8 code points, 3 of them selected,
        // 5 are kept and 5 may come in. The comparison avoids unsigned wraparound when the text
        // already exceeds the limit.
        const std::size_t room =
            std::size_t(_characterLimit) > kept ? std::size_t(_characterLimit) - kept : 0;
        typed = typed.substr(0, AfterCodePoints(typed, room));
    }
    // Empty input still counts as an edit when there is a selection, which is how deletion works.
    if (typed.empty() && start == end) return;
    Edit(_text.substr(0, start) + std::string(typed) + _text.substr(end), start + typed.size());
}

void InputField::Edit(std::string text, std::size_t caret) {
    _caret = _anchor = caret;
    // Compared before the move replaces _text. Callers pass `caret` as an offset into the new
    // text.
    const bool changed = text != _text;
    _text = std::move(text);
    Refresh();
    if (changed) _onValueChanged.Invoke(_text);
}

std::string InputField::Filter(std::string_view utf8) const {
    std::string kept;
    kept.reserve(utf8.size());
    for (const char c : utf8) {
        // Control characters (line breaks, tabs, escapes) have no place in a single line.
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass this test, so multi-byte characters stay whole.
        if (byte < 0x20 || byte == 0x7F) continue;
        if (_contentType == ContentType::Digits && !Strings::Ascii::IsDigit(c)) continue;
        kept += c;
    }
    return kept;
}

std::size_t InputField::SelectionStart() const { return std::min(_caret, _anchor); }

std::size_t InputField::SelectionEnd() const { return std::max(_caret, _anchor); }

void InputField::MoveCaret(std::size_t to, bool extend) {
    _caret = to;
    // Leaving the anchor in place is what makes the selection grow or shrink with the caret.
    if (!extend) _anchor = to;
    Refresh();
}

void InputField::Refresh() {
    if (Text* placeholder = _placeholder.Get())
        placeholder->SetEnabled(_text.empty() && _composition.empty());
    Text* shown = _textComponent.Get();
    if (!shown) return;
    if (!_focused) {
        shown->SetRichText(false);
        shown->SetText(_text);
        return;
    }
    // The stretch of a long text around the caret that the box has room for.
    std::size_t from = 0, to = _text.size();
    // (Read back by CaretAt, so a tap lands in the stretch that is shown.)
    const RectTransform* rect = RectTransform::Of(shown->GetSceneObject());
    const float width = rect ? rect->GetRect().width : 0;
    if (width > 0 && shown->GetFontSize() > 0) {
        // A box 240 wide with font size 20 has room for 240 / 12 = 20 code points. Up to that many
        // are taken on each side of the caret, so with 50 before it the stretch starts after the
        // first 30.
        const auto room = static_cast<std::size_t>(width / (shown->GetFontSize() * ShownAdvance));
        const std::string_view before = std::string_view(_text).substr(0, _caret);
        const std::size_t beforeCount = RichText::CodePointCount(before);
        if (beforeCount > room) from = AfterCodePoints(before, beforeCount - room);
        to = _caret + AfterCodePoints(std::string_view(_text).substr(_caret), room);
    }
    // A selection may reach beyond the stretch; clamping both ends keeps the substring lengths
    // below from going negative.
    const std::size_t start = std::clamp(SelectionStart(), from, to),
                      end = std::clamp(SelectionEnd(), from, to);
    std::vector<TextRun> runs;
    auto add = [&runs](std::string text, std::optional<Color> color, bool underline) {
        if (!text.empty()) runs.push_back(TextRun{std::move(text), false, false, underline, color});
    };
    const Color marked = _caretColor;
    auto caretRuns = [&] {
        add(_composition, std::nullopt, true);
        add(CaretMark, marked, false);
    };
    add(_text.substr(from, start - from), std::nullopt, false);
    // The caret sits at one end of the selection, so exactly one of the two calls draws it: before
    // the marked run, or after it.
    if (_caret == start) caretRuns();
    add(_text.substr(start, end - start), marked, true);
    if (_caret != start) caretRuns();
    add(_text.substr(end, to - end), std::nullopt, false);
    std::string plain;
    // The plain text omits the caret run but includes the composition.
    for (const TextRun& run : runs)
        if (run.text != CaretMark || run.color != marked) plain += run.text;
    shown->SetRuns(std::move(runs), std::move(plain));
}

void InputField::LoseFocus() {
    // Makes a second call harmless, so one editing session reports its end once.
    if (!_focused) return;
    _focused = false;
    // An unfinished composition is discarded, not added to the text.
    _composition.clear();
    _anchor = _caret;
    Refresh();
    _onEndEdit.Invoke(_text);
}

} // namespace Engine
