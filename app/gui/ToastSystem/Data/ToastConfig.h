#pragma once
#include "engine/core/Template.h"

namespace ToastSystem::Data {

// The toasts' authored settings.
struct ToastConfig {
    float defaultDisplayDuration = 0.5f;
    bool defaultDisplayCloseButton = true;
    // Made when the scene has no toast screen.
    Engine::Template defaultToastScreen;
    bool instantiateScreenOnStart = true;
    // Above the app's screens.
    int toastCanvasOrderIndex = 10;
    // Resting anchored y of the toast view.
    float offsetBottom = 0;
};

} // namespace ToastSystem::Data
