#pragma once
#include "app/gui/Screen/Base/Screen.h"

namespace ToastSystem::Gui::Builders {
class ToastBuilder;
}

namespace ToastSystem::Gui::Screens {

// The single screen toasts are shown on, drawn above the app's screens.
class ToastScreen : public ::Gui::Screen::Base::Screen {
public:
    Engine::WeakRef<Builders::ToastBuilder> builder;

protected:
    void OnCreate() override;
};

} // namespace ToastSystem::Gui::Screens
