#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Bundles {

// Downloaded bundles kept in a folder of the data folder, one copy per address with the cache version it
// was asked at. A download is written to "<key>.part", checked (a zip with a manifest, and its CRC-32 when
// a checksum is given), then renamed to "<key>.bundle"; the version goes to "<key>.version" only after that,
// so a copy whose version is recorded is always whole.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder) : _folder(std::move(folder)) {}

    const std::filesystem::path& Folder() const { return _folder; }
    // The bytes kept for the address at that version; nothing when there are none or they are another
    // version.
    std::optional<std::string> Find(std::string_view url, std::uint32_t version) const;
    std::optional<std::uint32_t> StoredVersion(std::string_view url) const;
    // Replaces what is kept for the address. `checksum` 0: no CRC check.
    Result<void> Store(std::string_view url, std::uint32_t version, std::uint32_t checksum,
                       std::string_view bytes);

private:
    std::filesystem::path PathOf(std::string_view url, std::string_view extension) const;
    std::filesystem::path _folder;
};

} // namespace Engine::Bundles
