#pragma once

namespace Engine {

// The editing keys the UI reacts to; typed characters arrive as text.
enum class Key { Backspace, Enter, Escape, Tab };

} // namespace Engine
