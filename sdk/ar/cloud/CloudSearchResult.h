#pragma once
#include <string>

namespace Sdk::Ar::Cloud {

// A label the recognition service found: the target's name and its metadata text (empty for a target named
// after its wine).
struct CloudSearchResult {
    std::string targetName;
    std::string metadata;
};

} // namespace Sdk::Ar::Cloud
