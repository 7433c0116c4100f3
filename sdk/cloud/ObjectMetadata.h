#pragma once
#include "engine/json/JsonValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Sdk::Cloud {

// What file storage knows of one stored object.
struct ObjectMetadata {
    std::string name; // last path segment
    std::string path; // full path under the storage, "zev21/Datasets21/fair.xml"
    std::int64_t size = 0;
    std::string contentType;
    std::string cacheControl; // the versions the app keeps there are decimal texts
    std::string updated;      // UTC, ISO 8601
    std::string downloadUrl;

    // Nothing when the reply lacks the path or the name.
    static std::optional<ObjectMetadata> FromJson(Engine::Json::JsonValue json);
};

} // namespace Sdk::Cloud
