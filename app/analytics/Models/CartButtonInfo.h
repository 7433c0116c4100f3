/*
 * Carries the address that leads to the shop, cart text included, and writes it as the "data"
 * object of the event.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>

namespace Analytics::Models {

struct CartButtonInfo {
    std::string type;
    std::string cartUrl;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject().Key("type").String(type).Key("cartUrl").String(cartUrl).EndObject();
    }
};

using AnalyticsObjectCartButton = AnalyticsObject<CartButtonInfo>;

} // namespace Analytics::Models
