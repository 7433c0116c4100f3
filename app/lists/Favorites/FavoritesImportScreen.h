#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"
#include "engine/core/Routine.h"

namespace Engine {
class Button;
class InputField;
class RectTransform;
} // namespace Engine

namespace Gui::Screen::MainScene {

// Takes a backup code typed by the user and adds the favourites kept under it; once the list has come,
// tells the user and opens the favourites.
class FavoritesImportScreen : public Base::Screen, public Interface::IScreenListener {
public:
    static constexpr double SuccessDelay = 1;
    static constexpr float SuccessSeconds = 3;

    Engine::Button* submitCodeButton = nullptr;
    Engine::InputField* codeInputField = nullptr;
    Engine::RectTransform* rectTransformToRefresh = nullptr;
    // Hides the screen; may be absent.
    Engine::Button* closeButton = nullptr;

    void OnSubmitCodeButtonClick();
    void OnFavoritesReceived(bool success);
    Engine::Routine OnSuccess();
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnCreate() override;
};

} // namespace Gui::Screen::MainScene
