#pragma once
#include "app/core/VersionCheck/Models/VersionCheckResponse.h"
#include "app/gui/Screen/Base/Screen.h"

#include <optional>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace ThirdParty::Vantor::VersionCheck::Scripts {

// Tells the user to update, or that the service is closed; made from a template, not registered by key.
class VersionCheckScreen : public Gui::Screen::Base::Screen {
public:
    Engine::WeakRef<Engine::Text> titleText;
    Engine::WeakRef<Engine::Text> messageText;
    Engine::WeakRef<Engine::Button> updateButton;
    Engine::WeakRef<Engine::Button> ignoreButton;

    // Keeps the response when `targetObject` holds one, shows the screen and fills it.
    void SetupAndDisplay(const std::any& targetObject) override;
    void RefreshGui() override;
    void ClearGui();

protected:
    void OnStart() override;

private:
    std::optional<Models::VersionCheckResponse> _response;
};

} // namespace ThirdParty::Vantor::VersionCheck::Scripts
