#pragma once
#include <cstdint>
#include <string>

namespace Engine::Nrbf {

// One element of the content bundle and dataset lists: a name (fileName / datasetName) and the version
// of the copy on the device.
struct VersionRef {
    std::string name;
    std::int32_t version = 0;

    bool operator==(const VersionRef&) const = default;
};

} // namespace Engine::Nrbf
