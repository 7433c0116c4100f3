#pragma once
#include "engine/json/JsonValue.h"
#include "sdk/cloud/StoredDocument.h"

#include <optional>
#include <vector>

namespace Sdk::Cloud {

// Reads the store's answers: one document {"id", "fields"}, or {"documents": [...]} in the store's order.
class DocumentReply {
public:
    static std::optional<StoredDocument> One(Engine::Json::JsonValue json);
    static std::optional<std::vector<StoredDocument>> Many(Engine::Json::JsonValue json);
};

} // namespace Sdk::Cloud
