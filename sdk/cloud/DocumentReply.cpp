/*
 * Turns a parsed reply into documents, with Many running One on each array item.
 */
#include "sdk/cloud/DocumentReply.h"

namespace Sdk::Cloud {

std::optional<StoredDocument> DocumentReply::One(Engine::Json::JsonValue json) {
    if (!json["id"].IsString() || !json["fields"].IsObject()) return std::nullopt;
    // AsMap refers into the temporary FieldValue, so auto must copy the map; a reference would
    // dangle after this statement.
    auto fields = FieldValue::FromJson(json["fields"]).AsMap();
    return StoredDocument(json["id"].GetString(), true, std::move(fields));
}

std::optional<std::vector<StoredDocument>> DocumentReply::Many(Engine::Json::JsonValue json) {
    if (!json["documents"].IsArray()) return std::nullopt;
    std::vector<StoredDocument> documents;
    documents.reserve(json["documents"].Size());
    for (auto item : json["documents"].Items()) {
        auto document = One(item);
        // One malformed entry voids the whole list, so the caller gets no silently shortened
        // result.
        if (!document) return std::nullopt;
        documents.push_back(std::move(*document));
    }
    return documents;
}

} // namespace Sdk::Cloud
