#pragma once
#include "app/gui/Screen/Base/AnimatedScreen.h"

namespace Engine {
class Text;
}

namespace Gui::Screen::MainScene {

// The account menu: the user's lists, the favourites' backup, the advices, the store page and the app's
// own page, with the version line.
class AccountScreen : public Base::AnimatedScreen {
public:
    Engine::WeakRef<Engine::Text> versionText;

    void OpenWineAdviceScreen() const;
    void OnHistoryButtonClick() const;
    void OnFavoritesButtonClick() const;
    void OnCartButtonClick() const;
    void OnExportFavoritesButtonClick() const;
    void OnImportFavoritesButtonClick() const;
    void OnAboutButtonClick() const;
    void OnRateAppButtonClick() const;

protected:
    void OnStart() override;
};

} // namespace Gui::Screen::MainScene
