/*
 * Keeps the recognised EANs in a list with the newest at the front and writes it out after each
 * addition or removal. Adding takes out an earlier copy, trims the tail and inserts at the front,
 * then tells the listeners and saves. Loading appends the stored EANs in their stored order under
 * the same limits, and ReturnToHomeServices can trigger a reload through a hook that lives as long
 * as this manager.
 */
#include "app/lists/History/HistoryManager.h"

#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Static/SaveSystem.h"
#include "app/gui/Managers/GuiManager.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace History {

void HistoryManager::OnCreate() {
    // The hook captures this, so OnDestroy has to clear it before the manager goes.
    Managers::ReturnToHomeServices::Current().reloadHistory = [this] { ReloadData(); };
    LoadData();
}

void HistoryManager::OnDestroy() { Managers::ReturnToHomeServices::Current().reloadHistory = nullptr; }

void HistoryManager::AddWineToHistory(const std::string& wineEan) {
    if (wineEan.empty()) return;
    // A wine seen again moves to the front: adding C to [A, B, C] gives [C, A, B].
    const auto found = std::find(_historyEan.begin(), _historyEan.end(), wineEan);
    if (found != _historyEan.end())
        _historyEan.erase(found);
    else
        Engine::Log::Info("<color=green> Add Item for 1st time = " + wineEan + "</color>");
    // At most maxHistoryCount wines: the oldest goes to make room.
    while (!_historyEan.empty() && static_cast<int>(_historyEan.size()) >= std::max(maxHistoryCount, 1))
        _historyEan.pop_back();
    // The trimming above leaves room for one: with 50 held and a limit of 50, one is dropped and
    // the insert makes 50 again. A limit below 1 counts as 1, so the newest wine is kept.
    _historyEan.insert(_historyEan.begin(), wineEan);
    onHistoryListChanged.Invoke(_historyEan);
    SaveData();
}

void HistoryManager::RemoveWineFromHistory(const std::string& wineEan) {
    const auto found = std::find(_historyEan.begin(), _historyEan.end(), wineEan);
    if (found != _historyEan.end()) _historyEan.erase(found);
    onHistoryListChanged.Invoke(_historyEan);
    SaveData();
}

void HistoryManager::SaveData() const {
    Engine::Log::Info("Save History");
    Static::SaveSystem::SaveHistory(HistorySavedData{_historyEan});
}

void HistoryManager::LoadData() {
    const auto saved = Static::SaveSystem::LoadHistory();
    if (!saved) return;
    for (const std::string& ean : saved->data) {
        Engine::Log::Info("<color=orange>History Load = " + ean + "</color>");
        // A file of another version may repeat wines or hold more than are kept.
        if (!ean.empty() && std::find(_historyEan.begin(), _historyEan.end(), ean) == _historyEan.end() &&
            static_cast<int>(_historyEan.size()) < maxHistoryCount)
            _historyEan.push_back(ean);
    }
    onHistoryListChanged.Invoke(_historyEan);
}

void HistoryManager::ReloadData() {
    // LoadData appends and skips EANs already held, so without this the old entries and their
    // order would survive the reload.
    _historyEan.clear();
    LoadData();
}

void HistoryManager::DisplayHistoryScreen() const {
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen(HistoryScreenKey);
}

} // namespace History
