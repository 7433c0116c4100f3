#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Button;
}

namespace Gui::Screen::MainScene {

// The system-style question the platform raises for the camera where the system has none: shown on the
// platform's request, it hands the answer back to it.
class CameraPermissionDialog : public Engine::Component {
public:
    Engine::WeakRef<Engine::Button> allowButton;
    Engine::WeakRef<Engine::Button> denyButton;

    void Answer(bool granted);

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::MainScene
