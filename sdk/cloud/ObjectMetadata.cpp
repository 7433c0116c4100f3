/*
 * Turns a storage reply into an ObjectMetadata, insisting only that the path and the name are
 * text; the remaining fields are copied without checking their kind first.
 */
#include "sdk/cloud/ObjectMetadata.h"

namespace Sdk::Cloud {

std::optional<ObjectMetadata> ObjectMetadata::FromJson(Engine::Json::JsonValue json) {
    if (!json["path"].IsString() || !json["name"].IsString()) return std::nullopt;
    ObjectMetadata meta;
    meta.name = json["name"].GetString();
    meta.path = json["path"].GetString();
    meta.size = json["size"].GetInt();
    meta.contentType = json["contentType"].GetString();
    meta.cacheControl = json["cacheControl"].GetString();
    meta.updated = json["updated"].GetString();
    meta.downloadUrl = json["downloadUrl"].GetString();
    return meta;
}

} // namespace Sdk::Cloud
