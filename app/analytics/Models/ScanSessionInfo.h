/*
 * Writes a scan as the "data" object; the name is an image target for a page and an EAN for a wine
 * label.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>

namespace Analytics::Models {

struct ScanSessionInfo {
    std::string type;
    std::string imageTargetName;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject()
            .Key("type")
            .String(type)
            .Key("imageTargetName")
            .String(imageTargetName)
            .EndObject();
    }
};

using AnalyticsObjectScan = AnalyticsObject<ScanSessionInfo>;

} // namespace Analytics::Models
