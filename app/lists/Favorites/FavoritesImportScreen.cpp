/*
 * Fetches a backup by the code typed in and leads the user to the favourites. The code goes to
 * FavoritesManager, whose answer comes to OnFavoritesReceived; success starts a routine that
 * waits, shows a toast, closes this screen and opens the favourites. On failure the manager shows
 * the toast and this screen stays open for another try.
 */
#include "app/lists/Favorites/FavoritesImportScreen.h"

#include "app/core/Extensions/ButtonExtensions.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Screen::MainScene {

using Favorites::FavoritesManager;

void FavoritesImportScreen::OnCreate() {
    Screen::OnCreate();
    AddScreenListener(*this);
    if (submitCodeButton)
        Extensions::ButtonExtensions::SetOnClickListener(*submitCodeButton,
                                                         [this] { OnSubmitCodeButtonClick(); });
    if (closeButton)
        Extensions::ButtonExtensions::SetOnClickListener(*closeButton, [this] { Display(false); });
}

void FavoritesImportScreen::OnSubmitCodeButtonClick() {
    // A missing input field counts as an empty code, so no request is sent.
    const std::string code = codeInputField ? codeInputField->GetText() : std::string();
    if (code.empty()) {
        Engine::Log::Error("InputField is empty");
        return;
    }
    if (auto* manager = FavoritesManager::Instance())
        manager->GetFavoritesFromApi(
            code, Engine::Guarded(*this, [this](bool success) { OnFavoritesReceived(success); }));
}

void FavoritesImportScreen::OnFavoritesReceived(bool success) {
    if (success) StartRoutine(OnSuccess());
}

Engine::Routine FavoritesImportScreen::OnSuccess() {
    // Success means the backup was read and its look-ups were started. This pause does not wait
    // for them, so wines may still be coming in afterwards.
    co_await Engine::Seconds{SuccessDelay};
    ToastSystem::Models::Toast::Create("Vins importés avec succès", SuccessSeconds,
                                       ToastSystem::Models::ToastType::Success);
    Display(false);
    // Asked for again after the pause, since the manager may have gone in the meantime.
    if (auto* manager = FavoritesManager::Instance()) manager->DisplayFavoritesScreen();
}

void FavoritesImportScreen::OnDisplay(Interface::IScreen&) {
    if (rectTransformToRefresh) Engine::LayoutUpdater::RebuildNow(*rectTransformToRefresh);
}

void FavoritesImportScreen::OnHide(Interface::IScreen&) {}

} // namespace Gui::Screen::MainScene
