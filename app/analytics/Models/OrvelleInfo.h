/*
 * Writes a list of EANs as one array in the order given, so several products make a single event.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>
#include <vector>

namespace Analytics::Models {

struct OrvelleInfo {
    std::string type;
    std::vector<std::string> eans;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject().Key("type").String(type).Key("eans").StringArray(eans).EndObject();
    }
};

using AnalyticsObjectOrvelle = AnalyticsObject<OrvelleInfo>;

} // namespace Analytics::Models
