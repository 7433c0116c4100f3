/*
 * Turns the history's EAN codes into a list of wines. BuildHistoryUi starts one catalogue search
 * per code, and each answer goes into the slot of its code, so the rows keep the history's order
 * whatever order the answers come in. The list is filled once, by the last answer of the newest
 * build; until then the earlier rows stay.
 */
#include "app/gui/Screen/MainScene/HistoryScreen.h"

#include "app/api/ApiHelpers.h"
#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/History/HistoryManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Gui::Screen::MainScene {

void HistoryScreen::OnStart() {
    if (auto* history = History::HistoryManager::Instance())
        history->onHistoryListChanged.Add(
            *this, [this](const std::vector<std::string>& eans) { BuildHistoryUi(eans); });
    if (wineGuiList) wineGuiList->onClickItem = [this](WinePtr wine) { OnClickListItem(std::move(wine)); };
}

void HistoryScreen::OnClickListItem(WinePtr wine) {
    if (auto* wines = Managers::WineManager::Instance()) wines->DisplayWineScreen(std::move(wine), -1);
}

void HistoryScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    Engine::Log::Info("<color=orange> In Screen </color>");
    if (auto* history = History::HistoryManager::Instance()) BuildHistoryUi(history->HistoryList());
}

void HistoryScreen::BuildHistoryUi(const std::vector<std::string>& historyEanList) {
    if (!IsDisplay()) return;
    if (emptyHistoryContainer) emptyHistoryContainer->SetActive(historyEanList.empty());
    if (historyEanList.empty()) {
        // Answers still on their way for an older build now fail the comparison with _latest, so
        // they cannot refill the emptied list.
        _latest = nullptr;
        if (wineGuiList) wineGuiList->Setup({});
        return;
    }
    auto* wines = Managers::WineManager::Instance();
    if (!wines) return;
    auto build = std::make_shared<Build>();
    build->slots.resize(historyEanList.size());
    // The full count is set before the first search, so an answer that came back during the loop
    // could not bring it to zero early. With three codes it goes 3, 2, 1, 0 and only the third
    // answer fills the list.
    build->pending = historyEanList.size();
    _latest = build;
    for (std::size_t i = 0; i < historyEanList.size(); ++i) {
        wines->Search(
            API::ApiHelpers::SearchWineByEanUrl(historyEanList[i]),
            Engine::Guarded(*this,
                            [this, build, i](std::shared_ptr<const Managers::WineManager::WineList> answer) {
                                // A wine no longer in the catalogue, or a failed request, leaves its slot
                                // empty.
                                if (answer && !answer->empty()) build->slots[i] = answer->front();
                                // The count goes down first, even for an outdated build; then only
                                // the last answer of the newest build gets past this line.
                                if (--build->pending > 0 || build != _latest || !wineGuiList) return;
                                std::vector<WinePtr> found;
                                // Empty slots are skipped without changing the order: slots A,
                                // empty, C give the rows A, C.
                                for (auto& wine : build->slots)
                                    if (wine) found.push_back(wine);
                                wineGuiList->Setup(found);
                            }),
            false);
    }
}

} // namespace Gui::Screen::MainScene
