/*
 * Holds one add or remove event and writes it as the "data" object; favourites and cart share it,
 * told apart by `type`.
 */
#pragma once
#include "app/analytics/Models/AnalyticsObject.h"

#include <string>

namespace Analytics::Models {

struct AddToListInfo {
    std::string type;
    std::string ean;
    bool add = false;

    void Write(Engine::Json::JsonWriter& writer) const {
        writer.BeginObject().Key("type").String(type).Key("ean").String(ean).Key("add").Bool(add).EndObject();
    }
};

using AnalyticsObjectAddList = AnalyticsObject<AddToListInfo>;

} // namespace Analytics::Models
