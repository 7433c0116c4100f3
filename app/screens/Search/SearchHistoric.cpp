/*
 * Keeps the past search texts in memory and carries them between runs as a JSON string in the
 * preferences. Loading sends every stored text through the same step as a new search, so blanks,
 * duplicates and the size limit are treated alike in both.
 */
#include "app/screens/Search/SearchHistoric.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/Preferences.h"

#include <algorithm>

namespace Modules::SearchModule::Scripts::Data {

void SearchHistoric::LoadHistoric() {
    const std::string stored = Engine::Preferences::Current().GetString(PreferencesKey);
    if (stored.empty()) return;
    const auto document = Engine::Json::JsonDocument::Parse(stored);
    if (!document.Ok() || !document["historicList"].IsArray()) {
        Engine::Log::Warning("SearchHistoric: the stored history is not readable; it is left as it is");
        return;
    }
    for (const auto item : document["historicList"].Items())
        if (item.IsString()) AddSearchText(item.GetString());
}

void SearchHistoric::AddSearchText(const std::string& searchText) {
    if (searchText.find_first_not_of(' ') == std::string::npos) return;
    // The comparison is exact: "Merlot" and "merlot" are two entries.
    if (std::find(historicList.begin(), historicList.end(), searchText) != historicList.end()) return;
    historicList.push_back(searchText);
    // A limit of zero or less counts as 1, so the text just added survives. With a limit of 10, an
    // eleventh entry gives 11 - 10 = 1, and one text is erased from the front.
    const auto cap = static_cast<std::size_t>(std::max(maxSavedCount, 1));
    if (historicList.size() > cap)
        historicList.erase(historicList.begin(),
                           historicList.begin() + std::ptrdiff_t(historicList.size() - cap));
}

void SearchHistoric::SaveData() const {
    if (historicList.empty()) return;
    Engine::Preferences::Current().SetString(PreferencesKey, ToJson());
}

std::string SearchHistoric::ToJson() const {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("maxSavedCount").Int(maxSavedCount).Key("historicList");
    writer.StringArray(historicList).EndObject();
    return writer.Take();
}

} // namespace Modules::SearchModule::Scripts::Data
