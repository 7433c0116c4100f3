/*
 * Fetches a storage object to a side file and tells whether it arrived whole. Start reads the
 * metadata for the expected size, then transfers and compares; the caller finishes with Install or
 * Discard on the same part path.
 */
#include "app/ar/Datasets/CheckedDownload.h"

#include <system_error>

std::filesystem::path CheckedDownload::PartPath(const std::filesystem::path& file) {
    auto part = file;
    // Appended to the full name: a.xml gives a.xml.part and a.dat gives a.dat.part, so files that
    // differ by extension get separate parts.
    part += ".part";
    return part;
}

Sdk::Cloud::Task<std::uint64_t> CheckedDownload::Start(const Sdk::Cloud::FileRef& ref,
                                                       const std::filesystem::path& part,
                                                       std::function<void(const std::string& url)> onUrl,
                                                       Sdk::Cloud::ProgressHandler progress) {
    Sdk::Cloud::Task<std::uint64_t> result;
    // Captures by copy, because the continuations can run after Start has returned.
    ref.GetMetadata().ContinueWith([=](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& metadata) mutable {
        if (!metadata.IsCompletedSuccessfully()) {
            result.SetError(metadata.Error());
            return;
        }
        const auto expected = static_cast<std::uint64_t>(metadata.Result().size);
        if (onUrl) onUrl(metadata.Result().downloadUrl);
        ref.DownloadToFile(part, std::move(progress))
            .ContinueWith([=](const Sdk::Cloud::Task<std::uint64_t>& download) mutable {
                if (!download.IsCompletedSuccessfully()) {
                    Discard(part);
                    result.SetError(download.Error());
                } else if (download.Result() != expected) {
                    // With 1000 bytes expected and 600 written, the part is removed and the error
                    // reads "600 of 1000 bytes".
                    Discard(part);
                    result.SetError("the transfer was cut: " + std::to_string(download.Result()) + " of " +
                                    std::to_string(expected) + " bytes");
                } else {
                    result.SetResult(download.Result());
                }
            });
    });
    return result;
}

Engine::Result<void> CheckedDownload::Install(const std::filesystem::path& part,
                                              const std::filesystem::path& file) {
    std::error_code code;
    // Replaces an existing file; with the error code, a failure is returned instead of thrown.
    std::filesystem::rename(part, file, code);
    if (code) return Engine::Fail("cannot move {} to {} ({})", part.string(), file.string(), code.message());
    return {};
}

void CheckedDownload::Discard(const std::filesystem::path& part) {
    std::error_code ignored;
    // A part that does not exist is no error, so discarding after an install is fine.
    std::filesystem::remove(part, ignored);
}
