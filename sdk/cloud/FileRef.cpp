/*
 * Builds storage addresses from path segments and starts the operations on them. Metadata is read
 * under meta/ and the bytes travel under data/ of the same storage address. FetchMetadata serves
 * both GetMetadata and GetDownloadUrl, while transfers go to FileDownload and FileUpload. Each
 * operation passes along an action text for its error messages, and a reference with no segments
 * gets an already failed task instead of a request.
 */
#include "sdk/cloud/FileRef.h"

#include "engine/strings/UrlEscape.h"
#include "sdk/cloud/CloudCall.h"
#include "sdk/cloud/FileDownload.h"
#include "sdk/cloud/FileUpload.h"

namespace Sdk::Cloud {

FileRef::FileRef(std::string storageUrl, std::vector<std::string> segments)
    : _storageUrl(std::move(storageUrl)), _segments(std::move(segments)) {}

FileRef FileRef::Child(std::string_view path) const {
    // Works on a copy, so this reference is unchanged and can serve as parent again.
    auto segments = _segments;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // With no slash left, find gives npos and substr takes the rest; a//b/ therefore yields a
        // and b.
        const auto segment = path.substr(0, slash);
        if (!segment.empty()) segments.emplace_back(segment);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return FileRef(_storageUrl, std::move(segments));
}

std::string FileRef::Name() const { return _segments.empty() ? std::string() : _segments.back(); }

std::string FileRef::Path() const {
    std::string path;
    // Segments are joined unescaped, as text for messages; Url escapes them for sending.
    for (const auto& segment : _segments) path += (path.empty() ? "" : "/") + segment;
    return path;
}

std::string FileRef::Url(std::string_view area) const {
    std::string url = _storageUrl + std::string(area);
    // Each segment is escaped on its own, so the slashes added between them stay separators.
    for (std::size_t i = 0; i < _segments.size(); ++i)
        url += (i ? "/" : "") + Engine::Strings::UrlEscape::PathSegment(_segments[i]);
    return url;
}

Task<ObjectMetadata> FileRef::FetchMetadata(std::string action) const {
    if (_segments.empty())
        return Task<ObjectMetadata>::FromError(action + ": the storage root is not an object");
    Task<ObjectMetadata> task;
    CloudCall::Json(Engine::Net::HttpMethod::Get, Url("meta/"))
        ->SendWebRequest([task, action = std::move(action)](Engine::Net::WebRequest& request) mutable {
            auto reply = CloudCall::ParseObject(request, action);
            auto meta = reply ? ObjectMetadata::FromJson(reply->Root()) : std::nullopt;
            // Without metadata there are two cases: a failed reply brings its own error text,
            // while a parsed one gave no usable metadata.
            if (meta)
                task.SetResult(std::move(*meta));
            else
                task.SetError(reply ? action + ": malformed reply (no object path)" : reply.ErrorText());
        });
    return task;
}

Task<ObjectMetadata> FileRef::GetMetadata() const {
    return FetchMetadata("Cannot read the metadata of " + Path());
}

Task<std::string> FileRef::GetDownloadUrl() const {
    const std::string action = "Cannot get the download address of " + Path();
    Task<std::string> url;
    FetchMetadata(action).ContinueWith([url, action](const Task<ObjectMetadata>& meta) mutable {
        // FetchMetadata got the same action, so its error text is passed on without a second
        // prefix.
        if (!meta.IsCompletedSuccessfully())
            url.SetError(meta.Error());
        else if (meta.Result().downloadUrl.empty())
            url.SetError(action + ": the reply names none");
        else
            url.SetResult(meta.Result().downloadUrl);
    });
    return url;
}

Task<std::uint64_t> FileRef::DownloadToFile(std::filesystem::path destination,
                                            ProgressHandler progress) const {
    std::string action = "Cannot download " + Path();
    if (_segments.empty())
        return Task<std::uint64_t>::FromError(action + ": the storage root is not an object");
    return FileDownload::Start(Url("data/"), std::move(destination), std::move(action), std::move(progress));
}

Task<ObjectMetadata> FileRef::UploadFile(const std::filesystem::path& source, const MetadataChange& change,
                                         ProgressHandler progress) const {
    std::string action = "Cannot upload " + source.string() + " to " + Path();
    if (_segments.empty())
        return Task<ObjectMetadata>::FromError(action + ": the storage root is not an object");
    // Start reads the source file and the change before it returns, so neither reference has to
    // outlive this call.
    return FileUpload::Start(Url("data/"), source, change, std::move(action), std::move(progress));
}

} // namespace Sdk::Cloud
