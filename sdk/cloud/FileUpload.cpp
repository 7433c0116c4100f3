/*
 * Reads a local file into memory and sends it with a PUT. Start returns an already failed task
 * when the file cannot be opened or the cache header is refused; otherwise it posts the opening
 * progress and sends. Completion posts Finish, which parses the reply and settles the task. The
 * lambdas share ownership of the upload, so the caller need not hold it.
 */
#include "sdk/cloud/FileUpload.h"

#include "sdk/cloud/CloudCall.h"
#include "sdk/cloud/MainThreadQueue.h"

#include <fstream>
#include <iterator>

namespace Sdk::Cloud {

FileUpload::FileUpload(Key, std::shared_ptr<Engine::Net::WebRequest> request, std::uint64_t size,
                       std::string action, ProgressHandler progress)
    : _request(std::move(request)), _size(size), _action(std::move(action)), _progress(std::move(progress)) {}

Task<ObjectMetadata> FileUpload::Start(std::string url, const std::filesystem::path& source,
                                       const MetadataChange& change, std::string action,
                                       ProgressHandler progress) {
    std::ifstream in(source, std::ios::binary);
    if (!in) return Task<ObjectMetadata>::FromError(action + ": cannot open " + source.string());
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Task<ObjectMetadata>::FromError(action + ": cannot read " + source.string());

    // Taken before the move below, which leaves bytes unspecified.
    const std::uint64_t size = bytes.size();
    auto request = Engine::Net::WebRequest::Put(std::move(url), std::move(bytes));
    request->SetRequestHeader("Accept", "application/json");
    request->SetRequestHeader("Content-Type", change.contentType.value_or("application/octet-stream"));
    // Checked before anything is sent, so a refused header uploads nothing.
    if (change.cacheControl && !request->SetRequestHeader("X-Meta-Cache-Control", *change.cacheControl))
        return Task<ObjectMetadata>::FromError(action +
                                               ": the Cache-Control text cannot be sent in a header");

    auto upload = std::make_shared<FileUpload>(Key{}, request, size, std::move(action), std::move(progress));
    // Posted before the send, and the queue runs in posting order, so 0 is told before Finish can
    // report the full size.
    MainThreadQueue::PostToCurrent([upload] { upload->Report(0); });
    request->SendWebRequest([upload](Engine::Net::WebRequest&) {
        MainThreadQueue::PostToCurrent([upload] { upload->Finish(); });
    });
    return upload->_task;
}

void FileUpload::Report(std::uint64_t transferred) const {
    if (_progress) _progress({transferred, _size});
}

void FileUpload::Finish() {
    auto reply = CloudCall::ParseObject(*_request, _action);
    if (!reply) {
        _task.SetError(reply.ErrorText());
        return;
    }
    auto meta = ObjectMetadata::FromJson(reply->Root());
    if (!meta) {
        _task.SetError(_action + ": malformed reply (no object path)");
        return;
    }
    // Placed after both error returns, so completion is told only for an upload whose reply was
    // understood; an empty file gets 0 of 0 twice.
    Report(_size);
    _task.SetResult(std::move(*meta));
}

} // namespace Sdk::Cloud
