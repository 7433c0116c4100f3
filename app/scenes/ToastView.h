#pragma once
#include "app/gui/ToastSystem/Data/ToastStyle.h"
#include "engine/core/Template.h"

namespace Engine {
class Scene;
}

namespace ToastSystem {
class ToastManager;
}

namespace AppScenes {

// The toasts in the app's look: a rounded card above the tab bar with a ring icon, the message, an
// optional text button and a close cross, on its own canvas above every screen.
class ToastView {
public:
    static constexpr const char* ScreenKey = "Toast";
    // The toast canvas's drawing order: above the pages, the sheets, the gates and the version screen.
    static constexpr int CanvasOrder = 50;

    // The toast screen, made by the manager on its first frame.
    static Engine::Template ScreenTemplate();
    static ToastSystem::Data::ToastStyle Style();
    // The manager's object, at the root of `scene`.
    static ToastSystem::ToastManager& BuildManager(Engine::Scene& scene);
};

} // namespace AppScenes
