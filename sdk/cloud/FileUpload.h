#pragma once
#include "engine/net/WebRequest.h"
#include "sdk/cloud/MetadataChange.h"
#include "sdk/cloud/ObjectMetadata.h"
#include "sdk/cloud/Task.h"
#include "sdk/cloud/TransferProgress.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Sdk::Cloud {

// Uploads one local file with its metadata change; the task gives the object's metadata as stored.
// The web requests report no sent bytes, so progress is told at the start (0 of the size) and at the end.
class FileUpload {
    struct Key {};

public:
    FileUpload(Key, std::shared_ptr<Engine::Net::WebRequest> request, std::uint64_t size, std::string action,
               ProgressHandler progress);

    static Task<ObjectMetadata> Start(std::string url, const std::filesystem::path& source,
                                      const MetadataChange& change, std::string action,
                                      ProgressHandler progress);

private:
    void Report(std::uint64_t transferred) const;
    void Finish();

    std::shared_ptr<Engine::Net::WebRequest> _request;
    std::uint64_t _size;
    std::string _action;
    ProgressHandler _progress;
    Task<ObjectMetadata> _task;
};

} // namespace Sdk::Cloud
