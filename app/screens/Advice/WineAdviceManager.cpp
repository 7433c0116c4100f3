/*
 * Picks the advice of the day and remembers the choice between runs. GetDailyAdvice reads the
 * stored index and day, moves to the next advice if the day is later, sends it to the listeners
 * and saves the state. `advices` should be filled before the call, since an empty list puts the
 * index back to 0.
 */
#include "app/screens/Advice/WineAdviceManager.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/storage/Preferences.h"
#include "engine/strings/Culture.h"

#include <fmt/format.h>

#include <tuple>

namespace Advice {

namespace {

using Engine::Strings::DateTime;

// Compares field by field from the year down; a later field counts only when those before it are
// equal.
bool IsLater(const DateTime& a, const DateTime& b) {
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) >
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

} // namespace

std::string WineAdviceManager::AdviceData::ToJson() const {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("index").Int(index).Key("lastDay").String(lastDay).EndObject();
    return writer.Take();
}

std::optional<WineAdviceManager::AdviceData> WineAdviceManager::AdviceData::FromJson(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    if (!document.Ok() || !document.Root().IsObject()) return std::nullopt;
    return AdviceData{static_cast<int>(document["index"].GetInt(0)), document["lastDay"].GetString()};
}

DateTime WineAdviceManager::Today() const {
    DateTime now = today ? today() : DateTime::Now();
    // Clearing the time makes two moments of one day compare equal.
    now.hour = now.minute = now.second = 0;
    return now;
}

void WineAdviceManager::GetDailyAdvice() {
    const auto& culture = Engine::Strings::Culture::Current();
    const DateTime day = Today();
    const std::string stored = Engine::Preferences::Current().GetString(ADVICE_KEY);
    AdviceData data{0, culture.FormatDateTime(day)};
    const auto previous = stored.empty() ? std::nullopt : AdviceData::FromJson(stored);
    if (!stored.empty() && !previous)
        Engine::Log::Warning(fmt::format("The stored {} cannot be read: starting again", ADVICE_KEY));
    if (previous) {
        data.index = previous->index;
        const auto lastDay = culture.ParseDateTime(previous->lastDay);
        // A day that does not read counts as a new one.
        if (!lastDay || IsLater(day, *lastDay)) {
            // With 5 advices, 3 becomes 4 and 4 goes back to 0. The cast keeps size() - 1 at -1
            // for an empty list.
            data.index = data.index < static_cast<int>(advices.size()) - 1 ? data.index + 1 : 0;
        } else {
            // If the clock was set back, the later day is kept, so the index waits until that day
            // has passed.
            data.lastDay = previous->lastDay;
        }
    }
    // The list may have shrunk since the index was kept.
    if (data.index < 0 || data.index >= static_cast<int>(advices.size())) data.index = 0;
    if (advices.empty()) {
        Engine::Log::Warning("No wine advice to show");
    } else if (OnDailyWineAdviceLoaded.HasListeners()) {
        OnDailyWineAdviceLoaded.Invoke(advices[static_cast<std::size_t>(data.index)]);
    }
    // Saved even when nobody was listening, so that day's step is still used up.
    Save(data);
}

void WineAdviceManager::Save(const AdviceData& adv) {
    if (!Engine::Preferences::Current().SetString(ADVICE_KEY, adv.ToJson()))
        Engine::Log::Warning(fmt::format("The {} state cannot be kept", ADVICE_KEY));
}

} // namespace Advice
