#pragma once
#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"
#include "sdk/cloud/Task.h"
#include "sdk/cloud/TransferProgress.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Sdk::Cloud {

// Downloads one address to a local file. Progress is sampled once a frame; the bytes go to a temporary
// file beside the destination, renamed over it only once complete, so the destination never holds a
// partial object. The task gives the number of bytes written.
class FileDownload : public std::enable_shared_from_this<FileDownload> {
    struct Key {};

public:
    // Content bundles can pass the web requests' default limit; the body is held in memory until written.
    static constexpr std::uint64_t SizeLimit = 1ull << 30;

    FileDownload(Key, std::string url, std::filesystem::path destination, std::string action,
                 ProgressHandler progress);

    static Task<std::uint64_t> Start(std::string url, std::filesystem::path destination, std::string action,
                                     ProgressHandler progress);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& destination);

private:
    void Watch();
    void Finish();
    void Report(std::uint64_t transferred, std::uint64_t total);
    Engine::Result<void> Store(const std::string& bytes) const;

    std::shared_ptr<Engine::Net::WebRequest> _request;
    std::filesystem::path _destination;
    std::string _action;
    ProgressHandler _progress;
    TransferProgress _reported;
    bool _reportedOnce = false;
    Task<std::uint64_t> _task;
};

} // namespace Sdk::Cloud
