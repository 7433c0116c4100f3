/*
 * Checks an analytics body against a table of event kinds and turns it into an AnalyticsEvent.
 * Parse() goes from the cheapest test to the most specific: size, JSON shape, known type, then the
 * payload fields that type requires. The same table feeds Kinds(), so a kind added there is both
 * accepted and listed.
 */
#include "backend/server/AnalyticsEvent.h"

#include "engine/json/JsonDocument.h"

#include <algorithm>

namespace Backend {

namespace {

enum class Field { String, Bool, StringArray };

struct Required {
    std::string_view key;
    Field kind;
};

struct Kind {
    std::string_view type;
    std::vector<Required> fields;
};

// Built once, on first use. Kinds() keeps views of these type names, which stay valid because they
// point at string literals.
const std::vector<Kind>& KindTable() {
    static const std::vector<Kind> kinds{
        {"AddToFav", {{"ean", Field::String}, {"add", Field::Bool}}},
        {"AddToCart", {{"ean", Field::String}, {"add", Field::Bool}}},
        {"Video", {{"ean", Field::String}}},
        {"ScanSession", {{"imageTargetName", Field::String}}},
        {"ScreenSession", {{"startDate", Field::String}, {"endDate", Field::String}, {"ean", Field::String}}},
        {"Orvelle", {{"eans", Field::StringArray}}},
        {"CartButton", {{"cartUrl", Field::String}}},
    };
    return kinds;
}

bool HasKind(const Engine::Json::JsonValue& value, Field kind) {
    switch (kind) {
    case Field::String:
        return value.IsString();
    case Field::Bool:
        return value.IsBool();
    case Field::StringArray:
        // An empty array passes, since there is no item to reject.
        if (!value.IsArray()) return false;
        for (const auto& item : value.Items())
            if (!item.IsString()) return false;
        return true;
    }
    return false;
}

} // namespace

const std::vector<std::string_view>& AnalyticsEvent::Kinds() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& kind : KindTable()) out.push_back(kind.type);
        return out;
    }();
    return names;
}

Engine::Result<AnalyticsEvent> AnalyticsEvent::Parse(std::string_view body) {
    // Tested before parsing, so an oversized body costs no JSON work. A body of exactly 65536
    // bytes is still accepted.
    if (body.size() > MaxBodyBytes)
        return Engine::Fail("event of {} bytes, above {}", body.size(), MaxBodyBytes);
    auto document = Engine::Json::JsonDocument::Parse(body);
    if (!document.Ok() || !document["deviceId"].IsString() || !document["data"].IsObject())
        return Engine::Fail("expected {{\"deviceId\": string, \"data\": object}}");
    const auto data = document["data"];
    AnalyticsEvent event;
    event.deviceId = document["deviceId"].GetString();
    event.type = data["type"].GetString();
    // The match is exact and case-sensitive: "Video" is found, "video" is an unknown type.
    const auto kind = std::find_if(KindTable().begin(), KindTable().end(),
                                   [&](const Kind& k) { return k.type == event.type; });
    if (kind == KindTable().end()) return Engine::Fail("unknown event type");
    // Stops at the first field that fails: an AddToFav with a string "ean" but no "add" is refused
    // with a message naming "add".
    for (const auto& field : kind->fields)
        if (!HasKind(data[field.key], field.kind))
            return Engine::Fail("{} event without a valid \"{}\"", event.type, field.key);
    // Copied whatever the kind, so fields the kind does not require have not been checked above. A
    // Video event that also carries a "cartUrl" string keeps it here.
    event.ean = data["ean"].GetString();
    event.add = data["add"].GetBool();
    event.imageTargetName = data["imageTargetName"].GetString();
    event.startDate = data["startDate"].GetString();
    event.endDate = data["endDate"].GetString();
    event.cartUrl = data["cartUrl"].GetString();
    for (const auto& ean : data["eans"].Items()) event.eans.emplace_back(ean.GetString());
    return event;
}

} // namespace Backend
