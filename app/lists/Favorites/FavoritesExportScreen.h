#pragma once
#include "app/gui/Screen/Base/Screen.h"
#include "app/gui/Screen/Interface/IScreenListener.h"

#include <optional>
#include <string>

namespace Engine {
class Button;
class RectTransform;
class Text;
} // namespace Engine

namespace Favorites::Models {
class Favorites;
}

namespace Gui::Screen::MainScene {

// Gives the user the code their favourites are backed up under. Idle: the generate button; waiting: the
// button disabled; code shown: the code block instead of the button. Any change of the favourites makes a
// shown code stale and brings the idle state back.
class FavoritesExportScreen : public Base::Screen, public Interface::IScreenListener {
public:
    static constexpr float WarningSeconds = 3;

    Engine::Text* exportCodeText = nullptr;
    Engine::Button* generateCodeButton = nullptr;
    Engine::SceneObject* exportCodeContainer = nullptr;
    Engine::RectTransform* rectTransformToRefresh = nullptr;
    // Hides the screen; may be absent.
    Engine::Button* closeButton = nullptr;

    void OnGenerateCodeButtonClick();
    void OnCodeReceived(const std::optional<std::string>& code);
    void OnFavoritesChanged(const Favorites::Models::Favorites& favorites);
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ResetView();
    void RefreshLayout();
};

} // namespace Gui::Screen::MainScene
