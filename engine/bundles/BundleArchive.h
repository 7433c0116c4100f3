#pragma once
#include "engine/core/Result.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace Engine::Bundles {

// A content bundle's zip container, read from memory. Entries are found by their safe names only (see
// IsSafeBundlePath), and none is inflated past the size its caller allows, whatever the archive claims.
class BundleArchive {
public:
    // A refusal says why: not a zip, truncated, or damaged.
    static Result<std::unique_ptr<BundleArchive>> Open(std::string_view bytes);
    ~BundleArchive();
    BundleArchive(const BundleArchive&) = delete;
    BundleArchive& operator=(const BundleArchive&) = delete;

    // The entry names as stored, folders left out.
    std::vector<std::string> Names() const;
    bool Has(std::string_view path) const;
    Result<std::string> Read(std::string_view path, std::uint64_t maxBytes) const;

private:
    BundleArchive(std::unique_ptr<std::string> bytes, zip* archive)
        : _bytes(std::move(bytes)), _archive(archive) {}

    std::unique_ptr<std::string> _bytes; // the archive reads from this buffer for as long as it is open
    zip* _archive;
};

} // namespace Engine::Bundles
