#pragma once

namespace Engine {

// The editing keys the UI reacts to; typed characters arrive as text. The platform folds its modifiers
// in: Shift with an arrow, Home or End extends the selection; Ctrl (Cmd on a Mac) with A, C, X or V selects
// all, copies, cuts or pastes.
enum class Key {
    Backspace,
    Enter,
    Escape,
    Tab,
    Delete,
    Left,
    Right,
    Home,
    End,
    SelectLeft,
    SelectRight,
    SelectHome,
    SelectEnd,
    SelectAll,
    Copy,
    Cut,
    Paste,
};

} // namespace Engine
