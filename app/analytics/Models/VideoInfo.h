/*
 * Writes the "data" object of a video event: the type, then the EAN whose video is playing.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>

namespace Analytics::Models {

struct VideoInfo {
    std::string type;
    std::string ean;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject().Key("type").String(type).Key("ean").String(ean).EndObject();
    }
};

using AnalyticsObjectVideo = AnalyticsObject<VideoInfo>;

} // namespace Analytics::Models
