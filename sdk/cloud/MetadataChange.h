#pragma once
#include <optional>
#include <string>

namespace Sdk::Cloud {

// The metadata an upload sets; fields without a value are left to the storage's defaults.
struct MetadataChange {
    std::optional<std::string> cacheControl;
    std::optional<std::string> contentType;
};

} // namespace Sdk::Cloud
