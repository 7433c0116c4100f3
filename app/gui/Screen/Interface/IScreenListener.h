#pragma once

namespace Gui::Screen::Interface {

class IScreen;

// Told when a screen is shown or hidden.
class IScreenListener {
public:
    virtual ~IScreenListener() = default;

    virtual void OnDisplay(IScreen& screen) = 0;
    virtual void OnHide(IScreen& screen) = 0;
};

} // namespace Gui::Screen::Interface
