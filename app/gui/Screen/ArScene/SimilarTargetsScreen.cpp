/*
 * Turns a list of EANs into a list of wines: Setup stores the list, RefreshGui sends one search
 * per EAN, and OnWineReceived adds a row for each search that found something. Both ways out hide
 * the screen and hand control to ArManager, one with the picked wine and the other to resume cloud
 * recognition.
 */
#include "app/gui/Screen/ArScene/SimilarTargetsScreen.h"

#include "app/api/ApiHelpers.h"
#include "app/ar/Managers/ArManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "engine/core/Log.h"
#include "engine/strings/UrlEscape.h"

namespace Gui::Screen::ArScene {

void SimilarTargetsScreen::OnCreate() {
    Screen::OnCreate();
    if (wineList)
        wineList->onClickItem =
            Engine::Guarded(*this, [this](std::shared_ptr<API::Interfaces::IWineObject> wine) {
                OnClickItem(std::move(wine));
            });
}

void SimilarTargetsScreen::Setup(EanList obj) {
    const EanList previous = _eans;
    _eans = std::move(obj);
    if (!_eans || _eans->empty()) {
        Clear();
        return;
    }
    // Compares pointers, not contents: equal EANs in a newly allocated list are searched again. An
    // empty list in between also resets the comparison, so giving A, then an empty list, then A
    // searches A twice.
    if (_eans != previous) RefreshGui();
}

void SimilarTargetsScreen::RefreshGui() {
    if (wineList) wineList->ClearList();
    auto* wines = Managers::WineManager::Instance();
    if (!wines || !_eans) return;
    for (const std::string& ean : *_eans)
        wines->Search(API::ApiHelpers::SearchWineByEanUrl(Engine::Strings::UrlEscape::QueryValue(ean)),
                      Engine::Guarded(*this,
                                      [this](std::shared_ptr<const Managers::WineManager::WineList> found) {
                                          OnWineReceived(std::move(found));
                                      }),
                      false);
}

void SimilarTargetsScreen::OnWineReceived(std::shared_ptr<const Managers::WineManager::WineList> wines) {
    // Takes only the first match for an EAN. Rows follow the order of the answers, which need not
    // be that of the EANs.
    if (wines && !wines->empty() && wineList) wineList->Add(wines->front());
}

void SimilarTargetsScreen::Clear() {
    if (wineList) wineList->ClearList();
}

void SimilarTargetsScreen::OnClickItem(std::shared_ptr<API::Interfaces::IWineObject> obj) {
    if (!obj) return;
    Engine::Log::Info(obj->GetDisplayName());
    Display(false);
    if (auto* ar = Managers::ArManager::Instance()) ar->DisplayWineArPanel(std::move(obj));
}

void SimilarTargetsScreen::OnCloseButtonClick() {
    Display(false);
    if (auto* ar = Managers::ArManager::Instance()) ar->EnableCloudReco(true);
}

} // namespace Gui::Screen::ArScene
