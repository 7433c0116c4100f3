/*
 * Keeps the ratings in a map by wine id and stores them in the preferences as one JSON text. Each
 * rating is itself a JSON text inside the "data" array, so reading takes two passes: the array
 * first, then Rate::FromJson on each string. Stored ratings come back through AddRate, which
 * applies the same limits as for a new one and tells the listener for each. Changes are not saved
 * here by themselves; the owner calls SaveData.
 */
#include "app/lists/Rating/RatingData.h"

#include "app/core/Static/AppData.h"
#include "app/lists/Rating/Models/Rate.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/Preferences.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Rating {

void RatingData::AddRate(int wineId, float ratingAmount) {
    if (!std::isfinite(ratingAmount)) {
        Engine::Log::Error(fmt::format("Rating of wine {} refused: not a number", wineId));
        return;
    }
    // An amount of 12 is kept as 10 and one of -2 as 0, so a stored rating can never be mistaken
    // for the -1 that GetRate gives for none.
    _ratedItemsDictionary[wineId] = std::clamp(ratingAmount, 0.0f, MaxAmount);
    if (onRatingChanged) onRatingChanged(wineId);
}

void RatingData::RemoveRate(int wineId) {
    if (_ratedItemsDictionary.erase(wineId) == 0) {
        Engine::Log::Error("No rate found on this wine");
        return;
    }
    if (onRatingChanged) onRatingChanged(wineId);
}

float RatingData::GetRate(int wineId) const {
    const auto found = _ratedItemsDictionary.find(wineId);
    return found == _ratedItemsDictionary.end() ? -1.0f : found->second;
}

void RatingData::LoadData() {
    const std::string stored = Engine::Preferences::Current().GetString(Static::AppData::RatingDataPrefKey);
    if (stored.empty()) return;
    const auto document = Engine::Json::JsonDocument::Parse(stored);
    if (!document.Ok() || !document["data"].IsArray()) {
        Engine::Log::Error("The stored ratings cannot be read: none are loaded");
        return;
    }
    for (const auto& item : document["data"].Items()) {
        const auto rate = Models::Rate::FromJson(item.GetStringView());
        if (!rate) {
            Engine::Log::Warning(
                fmt::format("A stored rating cannot be read and is left out: {}", item.RawJson()));
            // One unreadable entry costs only itself; the loop goes on with the rest.
            continue;
        }
        AddRate(rate->wineId, rate->amount);
    }
}

void RatingData::SaveData() const {
    // With no ratings the text stays empty, which LoadData takes as nothing stored.
    std::string text;
    if (!_ratedItemsDictionary.empty()) {
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("data").BeginArray();
        for (const auto& [id, amount] : _ratedItemsDictionary)
            writer.String(Models::Rate{id, amount}.ToJson());
        writer.EndArray().EndObject();
        text = writer.Take();
    }
    if (!Engine::Preferences::Current().SetString(Static::AppData::RatingDataPrefKey, text))
        Engine::Log::Error("The ratings cannot be kept");
}

} // namespace Rating
