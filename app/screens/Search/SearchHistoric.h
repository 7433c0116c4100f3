#pragma once
#include <string>
#include <vector>

namespace Modules::SearchModule::Scripts::Data {

// The last searched texts, oldest first, kept in the preferences store as JSON.
class SearchHistoric {
public:
    static constexpr const char* PreferencesKey = "SearchHistoric21";
    static constexpr int DefaultMaxSavedCount = 10;

    int maxSavedCount = DefaultMaxSavedCount;
    std::vector<std::string> historicList;

    // Adds the stored texts, in order, to those already in memory.
    void LoadHistoric();
    // A text already kept stays where it is; a new one goes last, and the oldest goes when there are too
    // many. A text of blanks only is no search and is not kept.
    void AddSearchText(const std::string& searchText);
    // An empty history is not written, so it never replaces a stored one.
    void SaveData() const;
    // {"maxSavedCount": n, "historicList": [...]}, in that order.
    std::string ToJson() const;
};

} // namespace Modules::SearchModule::Scripts::Data
