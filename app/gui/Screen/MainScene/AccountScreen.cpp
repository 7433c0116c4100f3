/*
 * Sends each menu entry to its destination and writes the version line at start. Most entries show
 * a screen by key through GuiManager, while history goes through its own manager and rating opens
 * a URL outside the app.
 */
#include "app/gui/Screen/MainScene/AccountScreen.h"

#include "app/gui/Managers/GuiManager.h"
#include "app/lists/History/HistoryManager.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

#include <string>

namespace Gui::Screen::MainScene {

namespace {

// Does nothing without a GuiManager. The key must equal the target screen's key exactly, case
// included; otherwise the lookup only logs an error.
void Show(const char* key) {
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen(key);
}

} // namespace

void AccountScreen::OnStart() {
    if (versionText)
        versionText->SetText("Version " + std::string(Engine::Application::Version()) + " | Vantor");
}

void AccountScreen::OpenWineAdviceScreen() const { Show("WineAdvices"); }

void AccountScreen::OnHistoryButtonClick() const {
    if (auto* history = History::HistoryManager::Instance()) history->DisplayHistoryScreen();
}

void AccountScreen::OnFavoritesButtonClick() const { Show("Favorites"); }

void AccountScreen::OnCartButtonClick() const { Show("Cart"); }

void AccountScreen::OnExportFavoritesButtonClick() const { Show("FavoritesExport"); }

void AccountScreen::OnImportFavoritesButtonClick() const { Show("FavoritesImport"); }

void AccountScreen::OnAboutButtonClick() const { Show("About"); }

void AccountScreen::OnRateAppButtonClick() const {
    auto& application = Engine::Runtime::Current().Service<Engine::Application>();
    // On Android, the market scheme opens the store's page for the given package.
    application.OpenUrl("market://details?id=" + application.PackageId());
}

} // namespace Gui::Screen::MainScene
