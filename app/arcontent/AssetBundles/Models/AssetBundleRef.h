#pragma once
#include <cstdint>
#include <string>

namespace AssetBundles::Models {

// A content bundle known on the device and the version of its copy.
struct AssetBundleRef {
    std::string fileName;
    std::int32_t version = 0;
};

} // namespace AssetBundles::Models
