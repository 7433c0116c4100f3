#pragma once
#include "engine/json/JsonWriter.h"

#include <string>

namespace Analytics::Models {

// The body of every event: who sends it, then what happened ("deviceId" then "data", in that order).
template <class TInfo> struct AnalyticsObject {
    std::string deviceId;
    TInfo data;

    std::string ToJson() const {
        Engine::Json::JsonWriter writer;
        writer.BeginObject().Key("deviceId").String(deviceId).Key("data");
        data.Write(writer);
        writer.EndObject();
        return writer.Take();
    }
};

} // namespace Analytics::Models
