#pragma once
#include "engine/core/Result.h"

#include <string>
#include <utility>
#include <vector>

namespace Engine::Bundles {

// Packs named files into a bundle's zip container (the manifest first), in memory.
class BundleWriter {
public:
    // Names must be safe bundle paths; each one once.
    void Add(std::string path, std::string bytes);
    Result<std::string> Finish() const;

private:
    std::vector<std::pair<std::string, std::string>> _files;
};

} // namespace Engine::Bundles
