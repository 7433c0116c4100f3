#pragma once
#include "engine/core/Result.h"
#include "sdk/cloud/FileRef.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

// One storage object fetched to "<file>.part" beside the file it will replace. The task succeeds only when
// the bytes written are as many as the object holds, so a cut transfer is never taken for the object; the
// caller checks the content and then installs it, or discards it, and the stored file stays whole meanwhile.
class CheckedDownload {
public:
    static std::filesystem::path PartPath(const std::filesystem::path& file);

    // `onUrl` receives the object's download address once its metadata arrived; the task gives the size.
    static Sdk::Cloud::Task<std::uint64_t> Start(const Sdk::Cloud::FileRef& ref,
                                                 const std::filesystem::path& part,
                                                 std::function<void(const std::string& url)> onUrl,
                                                 Sdk::Cloud::ProgressHandler progress = {});

    // Renames the part over the file.
    static Engine::Result<void> Install(const std::filesystem::path& part, const std::filesystem::path& file);
    static void Discard(const std::filesystem::path& part);
};
