/*
 * Passes platform text, compositions and keys on to the field held by a weak reference; with no
 * field focused, they are dropped.
 */
#include "engine/ui/KeyboardFocus.h"

#include "engine/ui/InputField.h"

namespace Engine {

void KeyboardFocus::SetFocused(InputField* field) {
    InputField* previous = _focused.Get();
    if (previous == field) return;
    // Stored before the old field's LoseFocus runs, so code running there already finds the new
    // focus.
    _focused = field;
    if (previous) previous->LoseFocus();
}

void KeyboardFocus::FeedText(std::string_view utf8) {
    if (InputField* field = _focused.Get()) field->InsertText(utf8);
}

void KeyboardFocus::FeedComposition(std::string_view utf8) {
    if (InputField* field = _focused.Get()) field->SetComposition(utf8);
}

void KeyboardFocus::FeedKey(Key key) {
    if (InputField* field = _focused.Get()) field->PressKey(key);
}

} // namespace Engine
