#pragma once
#include "engine/json/JsonValue.h"

#include <map>
#include <optional>
#include <string>

namespace Sdk::Push {

// One push message as the app sees it: who sent it, its id and its data pairs.
struct PushMessage {
    std::string from;
    std::string messageId;
    std::map<std::string, std::string> data;

    // {"from": …, "messageId": …, "data": {key: text}}; nothing without a sender and an id.
    static std::optional<PushMessage> FromJson(Engine::Json::JsonValue json);
    std::string ToJson() const;
};

} // namespace Sdk::Push
