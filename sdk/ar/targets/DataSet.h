#pragma once
#include "engine/core/Result.h"
#include "sdk/ar/targets/ImageTarget.h"

#include <filesystem>
#include <vector>

namespace Sdk::Ar {

// A set of image targets, kept as a pair of files: name + ".xml" (the targets) and name + ".dat" (their
// features, DataSetXml and FeatureFile). A loaded dataset never changes; the object tracker shares it.
class DataSet {
public:
    DataSet() = default;
    explicit DataSet(std::vector<ImageTarget> targets) : _targets(std::move(targets)) {}

    // `path` is the ".xml" (or the name without extension); the ".dat" is read from beside it. Fails with the
    // reason when either file is missing, unreadable, truncated, of another version, or when the two do
    // not describe the same targets.
    static Engine::Result<DataSet> Load(const std::filesystem::path& path);
    // The same from two files named as they may be (a download on its way).
    static Engine::Result<DataSet> Load(const std::filesystem::path& xmlPath,
                                        const std::filesystem::path& datPath);
    // Writes both files whole or not at all.
    Engine::Result<void> Save(const std::filesystem::path& path) const;

    const std::vector<ImageTarget>& Targets() const { return _targets; }
    const ImageTarget* Find(std::string_view name) const;
    std::size_t MemoryBytes() const;

private:
    std::vector<ImageTarget> _targets;
};

} // namespace Sdk::Ar
