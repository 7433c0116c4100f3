#pragma once
#include "sdk/cloud/MetadataChange.h"
#include "sdk/cloud/ObjectMetadata.h"
#include "sdk/cloud/Task.h"
#include "sdk/cloud/TransferProgress.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk::Cloud {

// A place in file storage, by path segments. Making references sends nothing; each operation is a task.
class FileRef {
public:
    FileRef(std::string storageUrl, std::vector<std::string> segments);

    // A reference below this one; `path` may hold several "/"-separated segments (empty ones are skipped).
    FileRef Child(std::string_view path) const;
    // The last segment ("" for the storage itself) and the whole path.
    std::string Name() const;
    std::string Path() const;

    Task<ObjectMetadata> GetMetadata() const;
    Task<std::string> GetDownloadUrl() const;
    // Gives the number of bytes written to `destination`.
    Task<std::uint64_t> DownloadToFile(std::filesystem::path destination,
                                       ProgressHandler progress = {}) const;
    // Stores the file's bytes as this object with the metadata change; gives the stored metadata.
    Task<ObjectMetadata> UploadFile(const std::filesystem::path& source, const MetadataChange& change,
                                    ProgressHandler progress = {}) const;

private:
    // The address of this object under "meta/" or "data/".
    std::string Url(std::string_view area) const;
    Task<ObjectMetadata> FetchMetadata(std::string action) const;

    std::string _storageUrl;
    std::vector<std::string> _segments;
};

} // namespace Sdk::Cloud
