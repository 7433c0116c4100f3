#pragma once

namespace Gui::Screen::Base {

// How an animated screen makes its entrance.
enum class TransitionType { Ripple = 0, Fade = 1, Scale = 2 };

} // namespace Gui::Screen::Base
