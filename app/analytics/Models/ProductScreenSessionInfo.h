/*
 * Carries one visit to a product screen as the "data" object. Both dates arrive as finished text,
 * formatted by AnalyticsHelper in the current culture, so their pattern can differ between
 * devices.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>

namespace Analytics::Models {

struct ProductScreenSessionInfo {
    std::string type;
    std::string startDate;
    std::string endDate;
    std::string ean;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject()
            .Key("type")
            .String(type)
            .Key("startDate")
            .String(startDate)
            .Key("endDate")
            .String(endDate)
            .Key("ean")
            .String(ean)
            .EndObject();
    }
};

using AnalyticsObjectProductScreen = AnalyticsObject<ProductScreenSessionInfo>;

} // namespace Analytics::Models
