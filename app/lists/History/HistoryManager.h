/*
 * Declares the history of recognised wines, which screens read as a copy or follow through an
 * event carrying the whole list.
 */
#pragma once
#include "app/core/Vantor/Core/Singleton.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace History {

// The wines the camera recognised, most recent first, each once; saved after every change.
class HistoryManager : public Vantor::Core::Singleton<HistoryManager> {
public:
    static constexpr const char* HistoryScreenKey = "History";

    Engine::Event<const std::vector<std::string>&> onHistoryListChanged;
    // Applied when a wine is added or the list is loaded; lowering it does not shorten the list
    // until then.
    int maxHistoryCount = 50;

    void AddWineToHistory(const std::string& wineEan);
    void RemoveWineFromHistory(const std::string& wineEan);
    // Returns a copy, so a caller can go through it while the history changes.
    std::vector<std::string> HistoryList() const { return _historyEan; }
    int HistoryCount() const { return static_cast<int>(_historyEan.size()); }
    void LoadData();
    void SaveData() const;
    void ReloadData();
    void DisplayHistoryScreen() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::vector<std::string> _historyEan;
};

} // namespace History
