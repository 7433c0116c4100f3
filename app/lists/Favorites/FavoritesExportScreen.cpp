/*
 * Sends the favourites to the backup service through FavoritesManager and shows the code that
 * comes back. A click disables the button and posts; OnCodeReceived then either shows the code or
 * returns to idle. ResetView is the single way back to idle, used at start, on failure and when
 * the favourites change.
 */
#include "app/lists/Favorites/FavoritesExportScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Gui::Screen::MainScene {

using Favorites::FavoritesManager;

void FavoritesExportScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
    if (generateCodeButton)
        Extensions::ButtonExtensions::SetOnClickListener(*generateCodeButton,
                                                         [this] { OnGenerateCodeButtonClick(); });
    if (closeButton)
        Extensions::ButtonExtensions::SetOnClickListener(*closeButton, [this] { Display(false); });
}

void FavoritesExportScreen::OnStart() {
    ResetView();
    if (auto* manager = FavoritesManager::Instance())
        manager->onFavoritesChanged.Add(
            *this, [this](const Favorites::Models::Favorites& favorites) { OnFavoritesChanged(favorites); });
}

// Undoes both steps of an export: the click disables the button and a received code hides it, so
// it has to be made active and interactable again.
void FavoritesExportScreen::ResetView() {
    if (exportCodeText) exportCodeText->SetText("");
    if (exportCodeContainer) exportCodeContainer->SetActive(false);
    if (generateCodeButton) {
        generateCodeButton->GetSceneObject().SetActive(true);
        generateCodeButton->SetInteractable(true);
    }
}

void FavoritesExportScreen::RefreshLayout() {
    if (rectTransformToRefresh) Engine::LayoutUpdater::RebuildNow(*rectTransformToRefresh);
}

void FavoritesExportScreen::OnGenerateCodeButtonClick() {
    auto* manager = FavoritesManager::Instance();
    // An empty list is stopped before any request, so no code is given out for nothing. A missing
    // manager takes the same way out.
    if (!manager || manager->GetFavorites().GetFavoritesCount() == 0) {
        ToastSystem::Models::Toast::Create("Ajoutez des vins à vos favoris avant de les exporter",
                                           WarningSeconds, ToastSystem::Models::ToastType::Warning);
        return;
    }
    // Stops a second post while the first is pending. It must come before the call: without an
    // ApiManager the manager answers at once, and ResetView's re-enabling would then be undone by
    // a later disabling.
    if (generateCodeButton) generateCodeButton->SetInteractable(false);
    manager->PostFavoritesToApi(
        Engine::Guarded(*this, [this](const std::optional<std::string>& code) { OnCodeReceived(code); }));
}

void FavoritesExportScreen::OnCodeReceived(const std::optional<std::string>& code) {
    // The manager has already told the user and the log about the failure; here the button only
    // has to become usable for another try.
    if (!code) {
        ResetView();
        return;
    }
    if (exportCodeText) exportCodeText->SetText(*code);
    if (exportCodeContainer) exportCodeContainer->SetActive(true);
    if (generateCodeButton) generateCodeButton->GetSceneObject().SetActive(false);
    RefreshLayout();
}

void FavoritesExportScreen::OnFavoritesChanged(const Favorites::Models::Favorites&) {
    ResetView();
    RefreshLayout();
}

void FavoritesExportScreen::OnDisplay(Interface::IScreen&) { RefreshLayout(); }

void FavoritesExportScreen::OnHide(Interface::IScreen&) {}

} // namespace Gui::Screen::MainScene
