#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Key.h"

#include <string_view>

namespace Engine {

class InputField;

// The runtime's keyboard focus: the one input field that receives text and keys from the platform.
class KeyboardFocus {
public:
    InputField* GetFocused() const { return _focused.Get(); }
    void SetFocused(InputField* field);
    void Clear() { SetFocused(nullptr); }

    // Platform input, passed to the focused field.
    void FeedText(std::string_view utf8);
    void FeedKey(Key key);
    void FeedComposition(std::string_view utf8);

private:
    WeakRef<InputField> _focused;
};

} // namespace Engine
