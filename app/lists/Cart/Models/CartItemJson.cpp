/*
 * Turns one cart line into JSON text and back. Reading checks the count as a double before
 * narrowing it, so a bad text gives nothing rather than a wrong count.
 */
#include "app/lists/Cart/Models/CartItemJson.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"

#include <cmath>
#include <limits>

namespace Cart::Models {

std::string CartItemJson::ToJson() const {
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("count").Int(count).Key("ean").String(ean).EndObject();
    return writer.Take();
}

std::optional<CartItemJson> CartItemJson::Parse(std::string_view json) {
    const auto document = Engine::Json::JsonDocument::Parse(json);
    const auto count = document["count"];
    const auto ean = document["ean"];
    const double value = count.GetDouble(0);
    // 2.0 passes, 2.5 fails the floor test and 0 fails the lower bound. The upper bound keeps the
    // cast below defined.
    const bool whole = value >= 1 && value <= std::numeric_limits<int>::max() && std::floor(value) == value;
    if (!count.IsNumber() || !whole || !ean.IsString() || ean.GetStringView().empty()) {
        Engine::Log::Warning("A saved cart line is left out: " + std::string(json.substr(0, 200)));
        return std::nullopt;
    }
    return CartItemJson{static_cast<int>(value), ean.GetString()};
}

} // namespace Cart::Models
