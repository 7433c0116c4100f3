/*
 * Fetches a body into memory, then writes it to disk. Start sends the request and posts Watch,
 * which reposts itself to sample progress until the request is done. Completion posts Finish,
 * which checks the answer, reports the full size, stores the bytes and settles the task. The
 * posted lambdas share ownership of the download, so it lives on without the caller keeping it.
 */
#include "sdk/cloud/FileDownload.h"

#include "sdk/cloud/CloudCall.h"
#include "sdk/cloud/MainThreadQueue.h"

#include <fstream>
#include <system_error>

namespace Sdk::Cloud {

FileDownload::FileDownload(Key, std::string url, std::filesystem::path destination, std::string action,
                           ProgressHandler progress)
    : _request(Engine::Net::WebRequest::Get(std::move(url))), _destination(std::move(destination)),
      _action(std::move(action)), _progress(std::move(progress)) {
    _request->SetResponseLimit(SizeLimit);
}

Task<std::uint64_t> FileDownload::Start(std::string url, std::filesystem::path destination,
                                        std::string action, ProgressHandler progress) {
    auto download = std::make_shared<FileDownload>(Key{}, std::move(url), std::move(destination),
                                                   std::move(action), std::move(progress));
    download->_request->SendWebRequest([download](Engine::Net::WebRequest&) {
        MainThreadQueue::PostToCurrent([download] { download->Finish(); });
    });
    MainThreadQueue::PostToCurrent([download] { download->Watch(); });
    return download->_task;
}

std::filesystem::path FileDownload::TemporaryPath(const std::filesystem::path& destination) {
    // Appends to the full name, so data.bin gives data.bin.part in the same directory and the
    // later rename need not cross file systems.
    auto temporary = destination;
    temporary += ".part";
    return temporary;
}

void FileDownload::Watch() {
    if (_request->IsDone()) return; // Finish reports the end
    if (_request->GetDownloadedBytes() > 0)
        Report(_request->GetDownloadedBytes(), _request->GetExpectedBytes());
    MainThreadQueue::PostToCurrent([self = shared_from_this()] { self->Watch(); });
}

void FileDownload::Report(std::uint64_t transferred, std::uint64_t total) {
    if (!_progress) return;
    // Without _reportedOnce, a first report of 0 of 0 (an empty body) could be taken for a repeat.
    if (_reportedOnce && _reported.bytesTransferred == transferred && _reported.totalBytes == total) return;
    _reported = {transferred, total};
    _reportedOnce = true;
    _progress(_reported);
}

void FileDownload::Finish() {
    if (auto answered = CloudCall::Check(*_request, _action); !answered) {
        _task.SetError(answered.ErrorText());
        return;
    }
    const std::string& bytes = _request->GetText();
    // Runs before Store, so full progress does not yet mean the file exists.
    Report(bytes.size(), bytes.size());
    if (auto stored = Store(bytes).Context(_action); !stored) {
        _task.SetError(stored.ErrorText());
        return;
    }
    _task.SetResult(bytes.size());
}

Engine::Result<void> FileDownload::Store(const std::string& bytes) const {
    std::error_code code;
    // The error code is not examined here; a missing directory shows up as the failed write below.
    if (_destination.has_parent_path()) std::filesystem::create_directories(_destination.parent_path(), code);
    const auto temporary = TemporaryPath(_destination);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // A failed open leaves the stream in a failed state, so this one test covers opening,
        // writing and flushing.
        if (!out.flush()) {
            std::filesystem::remove(temporary, code);
            return Engine::Fail("cannot write {}", temporary.string());
        }
    }
    // The block above has closed the file, which Windows needs before a rename.
    std::filesystem::rename(temporary, _destination, code);
    if (code) {
        // Built before the cleanup, because remove overwrites code.
        auto failure =
            Engine::Fail("cannot move the download to {} ({})", _destination.string(), code.message());
        std::filesystem::remove(temporary, code);
        return failure;
    }
    return {};
}

} // namespace Sdk::Cloud
