#pragma once

namespace Gui::Screen::Base {

// Which way an animated screen animates: its entrance, its delayed exit, or both.
enum class InOutTransition { In = 0, Out = 1, InOut = 2 };

} // namespace Gui::Screen::Base
