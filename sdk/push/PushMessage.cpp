/*
 * Converts a push message to and from JSON; the sender and the id must both be text, while the
 * data may be missing or empty.
 */
#include "sdk/push/PushMessage.h"

#include "engine/json/JsonWriter.h"
#include "sdk/cloud/FieldValue.h"

namespace Sdk::Push {

std::optional<PushMessage> PushMessage::FromJson(Engine::Json::JsonValue json) {
    if (!json["from"].IsString() || !json["messageId"].IsString()) return std::nullopt;
    PushMessage message{json["from"].GetString(), json["messageId"].GetString(), {}};
    // Values go through FieldValue to become text, so data stays a map of strings; emplace keeps
    // the first value if a key comes twice.
    for (auto member : json["data"].Members())
        message.data.emplace(std::string(member.key), Cloud::FieldValue::FromJson(member.value).ToText());
    return message;
}

std::string PushMessage::ToJson() const {
    Engine::Json::JsonWriter writer;
    writer.BeginObject()
        .Key("from")
        .String(from)
        .Key("messageId")
        .String(messageId)
        .Key("data")
        .BeginObject();
    for (const auto& [key, value] : data) writer.Key(key).String(value);
    writer.EndObject().EndObject();
    return writer.Take();
}

} // namespace Sdk::Push
