/*
 * Sets up requests and passes them to the current runtime's WebRequests, which does the sending
 * and fills in the result as a friend. Callers learn of the end through callbacks or by awaiting;
 * both lists are kept here and emptied by WebRequests::Complete. The _sent and _done flags decide
 * whether a call sends, waits or answers at once.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/WebRequests.h"

#include <fmt/format.h>

namespace Engine::Net {

WebRequest::WebRequest(Key, HttpMethod method, std::string url) : _method(method), _url(std::move(url)) {
    // With this kind WebRequests::Apply drops the answer's body, though the status and headers are
    // kept.
    if (method == HttpMethod::Delete) _downloadKind = DownloadKind::None;
}

std::shared_ptr<WebRequest> WebRequest::Create(HttpMethod method, std::string url) {
    // The constructor is public because make_shared needs it; the private Key keeps other code to
    // the factories.
    return std::make_shared<WebRequest>(Key{}, method, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return Create(HttpMethod::Get, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body) {
    auto request = Create(HttpMethod::Post, std::move(url));
    request->SetUploadBody(std::move(body));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Put(std::string url, std::string body) {
    auto request = Create(HttpMethod::Put, std::move(url));
    request->SetUploadBody(std::move(body));
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Delete(std::string url) {
    return Create(HttpMethod::Delete, std::move(url));
}

std::shared_ptr<WebRequest> WebRequest::GetTexture(std::string url) {
    auto request = Get(std::move(url));
    request->SetDownloadKind(DownloadKind::Texture);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetContentBundle(std::string url, std::uint32_t cacheVersion,
                                                         std::uint32_t checksum) {
    auto request = Get(std::move(url));
    request->SetDownloadKind(DownloadKind::ContentBundle);
    request->_bundleCacheVersion = cacheVersion;
    request->_bundleChecksum = checksum;
    return request;
}

std::shared_ptr<WebRequest> WebRequest::GetAudio(std::string url, AudioType type) {
    auto request = Get(std::move(url));
    request->SetDownloadKind(DownloadKind::Audio);
    request->_audioType = type;
    return request;
}

bool WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    if (_requestHeaders.Set(name, value)) return true;
    // The value may be a secret: only the name is logged.
    Log::Warning(fmt::format("Web request header refused (malformed name or value): {}",
                             HttpHeaders::IsValidName(name) ? name : "<invalid name>"));
    return false;
}

WebRequest::Completion WebRequest::SendWebRequest() {
    // Send sets _sent, so a second call only returns something to await.
    if (!_sent) Runtime::Current().Service<WebRequests>().Send(shared_from_this());
    return {shared_from_this()};
}

void WebRequest::SendWebRequest(Callback onDone) {
    // Complete has already emptied _callbacks, so one added now would never run.
    if (_done) {
        if (onDone) onDone(*this);
        return;
    }
    if (onDone) _callbacks.push_back(std::move(onDone));
    if (!_sent) Runtime::Current().Service<WebRequests>().Send(shared_from_this());
}

void WebRequest::Completion::await_suspend(Routine::Handle h) const {
    // Reached only while the request is not done, since await_ready is asked first; Complete
    // resumes the routine after the callbacks.
    request->_waiters.push_back(WaiterOf(h));
}

void WebRequest::Abort() {
    if (_service && _sent && !_done) _service->Abort(*this);
}

void WebRequest::Dispose() {
    // Must come first: aborting applies a response, which overwrites the headers cleared below.
    // The status, error text and byte counts stay readable.
    Abort();
    _disposed = true;
    _body = {};
    _uploadBody = {};
    _responseHeaders.Clear();
    _decoded.reset();
    // With the tag back at void, GetDecoded gives null for every object type.
    _decodedType = typeid(void);
}

float WebRequest::GetDownloadProgress() const {
    if (_done) return 1.0f;
    if (_expected == 0) return 0.0f;
    // 512 of 2048 bytes gives 0.25; receiving more than was announced still gives 1.
    return _received >= _expected ? 1.0f : float(double(_received) / double(_expected));
}

} // namespace Engine::Net
