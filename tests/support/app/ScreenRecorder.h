#pragma once
#include "app/gui/Screen/Interface/IScreen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

#include <string>
#include <vector>

namespace Testing {

// Records the display and hide notifications it hears, as "display:<key>" and "hide:<key>".
class ScreenRecorder : public Gui::Screen::Interface::IScreenListener {
public:
    std::vector<std::string> heard;

    void OnDisplay(Gui::Screen::Interface::IScreen& screen) override {
        heard.push_back("display:" + screen.GetKey());
    }
    void OnHide(Gui::Screen::Interface::IScreen& screen) override {
        heard.push_back("hide:" + screen.GetKey());
    }
};

} // namespace Testing
