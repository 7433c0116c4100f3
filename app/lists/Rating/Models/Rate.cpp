/*
 * Writes one rating as a small JSON object and reads it back, refusing any text that does not give
 * a whole rating.
 */
#include "app/lists/Rating/Models/Rate.h"

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/strings/Culture.h"

#include <cmath>
#include <limits>

namespace Rating::Models {

std::string Rate::ToJson() const {
    Engine::Json::JsonWriter writer;
    // A float's own shortest digits: 3.3 stays "3.3", not the double nearest to it.
    writer.BeginObject()
        .Key("wineId")
        .Int(wineId)
        .Key("amount")
        .Raw(Engine::Strings::Culture::Invariant().FormatShortest(amount))
        .EndObject();
    return writer.Take();
}

std::optional<Rate> Rate::FromJson(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    if (!document.Ok() || !document["wineId"].IsNumber() || !document["amount"].IsNumber())
        return std::nullopt;
    // The fallbacks are picked to fail the test below: the smallest 64-bit integer lies outside
    // the range of int, and NaN is not finite. A value that cannot be read is therefore refused
    // instead of becoming 0.
    const std::int64_t id = document["wineId"].GetInt(std::numeric_limits<std::int64_t>::min());
    const double amount = document["amount"].GetDouble(std::nan(""));
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max() ||
        !std::isfinite(amount))
        return std::nullopt;
    return Rate{static_cast<int>(id), static_cast<float>(amount)};
}

} // namespace Rating::Models
