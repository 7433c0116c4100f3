#pragma once
#include <string>

namespace Gui::Screen::Orvelle {

// One question of the taste quiz, authored with the app's content.
struct OrvelleQuestion {
    std::string question;
};

} // namespace Gui::Screen::Orvelle
