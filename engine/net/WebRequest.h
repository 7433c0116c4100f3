#pragma once
#include "engine/core/Routine.h"
#include "engine/net/DownloadKind.h"
#include "engine/net/HttpHeaders.h"
#include "engine/net/HttpMethod.h"
#include "engine/net/NetworkError.h"
#include "engine/net/RequestLimits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine::Net {

class WebRequests;

// One HTTP exchange: set it up, send it, then read what came back. Made only through the factories, as a
// shared object, so that it lives while it is in flight whoever else holds it. Completion (the done flag,
// the callbacks, the routines awaiting it) always comes on the main thread, in the frame's network phase.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
    struct Key {};

public:
    using Callback = std::function<void(WebRequest&)>;
    static constexpr std::uint64_t DefaultResponseLimit = 64ull << 20;
    static constexpr int DefaultRedirectLimit = 32;

    WebRequest(Key, HttpMethod method, std::string url);

    static std::shared_ptr<WebRequest> Create(HttpMethod method, std::string url);
    static std::shared_ptr<WebRequest> Get(std::string url);
    // The body is sent as is, as raw bytes; the caller sets its Content-Type.
    static std::shared_ptr<WebRequest> Post(std::string url, std::string body);
    static std::shared_ptr<WebRequest> Put(std::string url, std::string body);
    // Keeps no response body.
    static std::shared_ptr<WebRequest> Delete(std::string url);
    static std::shared_ptr<WebRequest> GetTexture(std::string url);
    // `cacheVersion` and `checksum` (0: no check) are for the bundle decoder and its cache.
    static std::shared_ptr<WebRequest> GetContentBundle(std::string url, std::uint32_t cacheVersion = 0,
                                                        std::uint32_t checksum = 0);
    static std::shared_ptr<WebRequest> GetAudio(std::string url, AudioType type = AudioType::OggVorbis);

    // Set-up, before sending.
    HttpMethod GetMethod() const { return _method; }
    const std::string& GetUrl() const { return _url; }
    // False (and logged, without the value) when the header is malformed; see HttpHeaders::Set.
    bool SetRequestHeader(std::string_view name, std::string_view value);
    const HttpHeaders& GetRequestHeaders() const { return _requestHeaders; }
    void SetUploadBody(std::string bytes) { _uploadBody = std::move(bytes); }
    const std::string& GetUploadBody() const { return _uploadBody; }
    void SetDownloadKind(DownloadKind kind) { _downloadKind = kind; }
    DownloadKind GetDownloadKind() const { return _downloadKind; }
    AudioType GetAudioType() const { return _audioType; }
    // For pictures: the box, in pixels, they are shown in (0: no limit along that side); a larger picture is
    // decoded at the size that fits it.
    void SetPictureFit(int maxWidth, int maxHeight) { _pictureFit = {maxWidth, maxHeight}; }
    std::pair<int, int> GetPictureFit() const { return _pictureFit; }
    std::uint32_t GetBundleCacheVersion() const { return _bundleCacheVersion; }
    std::uint32_t GetBundleChecksum() const { return _bundleChecksum; }
    // No value: no time limit. The limit covers the whole exchange, redirections included.
    void SetTimeLimit(std::optional<double> seconds) { _timeLimit = seconds; }
    std::optional<double> GetTimeLimit() const { return _timeLimit; }
    // Connect and low-speed limits; a request sent without its own gets its service's defaults.
    void SetLimits(RequestLimits limits) { _limits = limits; }
    const std::optional<RequestLimits>& GetLimits() const { return _limits; }
    // 0: redirections are not followed and the 3xx answer is the result.
    void SetRedirectLimit(int limit) { _redirectLimit = limit < 0 ? 0 : limit; }
    int GetRedirectLimit() const { return _redirectLimit; }
    // A longer body is cut, not kept, and the request ends with NetworkError::TooLarge.
    void SetResponseLimit(std::uint64_t bytes) { _responseLimit = bytes; }
    std::uint64_t GetResponseLimit() const { return _responseLimit; }

    // Sends the request through the current runtime's WebRequests and returns what a routine awaits:
    // `co_await request->SendWebRequest();`. A request is sent once; sending again only waits.
    struct Completion {
        std::shared_ptr<WebRequest> request;
        bool await_ready() const noexcept { return request->IsDone(); }
        void await_suspend(Routine::Handle h) const;
        WebRequest& await_resume() const noexcept { return *request; }
    };
    [[nodiscard]] Completion SendWebRequest();
    // Sends it and calls `onDone` on completion (it may be empty); on a request already done, at once.
    void SendWebRequest(Callback onDone);
    // Waits for a request already sent.
    [[nodiscard]] Completion WaitForCompletion() { return {shared_from_this()}; }
    // Stops it; it completes with NetworkError::Aborted in the next network phase.
    void Abort();
    // Aborts it if it is in flight and frees its body and decoded result; it then reads as empty.
    void Dispose();
    bool IsSent() const { return _sent; }
    bool IsDisposed() const { return _disposed; }

    // Results.
    bool IsDone() const { return _done; }
    bool IsNetworkError() const { return _networkError != NetworkError::None; }
    NetworkError GetNetworkError() const { return _networkError; }
    // The server answered with a status of 400 or more.
    bool IsHttpError() const { return _networkError == NetworkError::None && _status >= 400; }
    // Empty on success; otherwise the network, HTTP or decoding failure in words.
    const std::string& GetError() const { return _error; }
    long GetStatusCode() const { return _status; }
    // The URL that gave the answer, after redirections.
    const std::string& GetFinalUrl() const { return _finalUrl.empty() ? _url : _finalUrl; }
    const HttpHeaders& GetResponseHeaders() const { return _responseHeaders; }
    std::string_view GetResponseHeader(std::string_view name) const { return _responseHeaders.Get(name); }
    // The body as received (raw bytes; text for the buffered kind).
    const std::string& GetText() const { return _body; }
    std::uint64_t GetDownloadedBytes() const { return _received; }
    // 0 while the size is unknown.
    std::uint64_t GetExpectedBytes() const { return _expected; }
    // From 0 to 1; 1 once done; 0 while the size is unknown.
    float GetDownloadProgress() const;

    // What the decoder of the download kind made of the body; null when it has not run, failed, or made
    // something of another type.
    template <class T> std::shared_ptr<T> GetDecoded() const {
        return _decodedType == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(_decoded) : nullptr;
    }
    // For decoders: the result, or the reason there is none (it becomes the error text).
    template <class T> void SetDecoded(std::shared_ptr<T> value) {
        _decoded = std::move(value);
        _decodedType = typeid(T);
    }
    void SetDecodeError(std::string text) { _error = std::move(text); }

private:
    friend class WebRequests;

    HttpMethod _method;
    std::string _url;
    HttpHeaders _requestHeaders;
    std::string _uploadBody;
    DownloadKind _downloadKind = DownloadKind::Buffer;
    AudioType _audioType = AudioType::Unknown;
    std::pair<int, int> _pictureFit{0, 0};
    std::uint32_t _bundleCacheVersion = 0, _bundleChecksum = 0;
    std::optional<double> _timeLimit;
    std::optional<RequestLimits> _limits;
    int _redirectLimit = DefaultRedirectLimit;
    std::uint64_t _responseLimit = DefaultResponseLimit;

    bool _sent = false, _done = false, _disposed = false;
    WebRequests* _service = nullptr;
    std::vector<Callback> _callbacks;
    std::vector<RoutineWaiter> _waiters;

    NetworkError _networkError = NetworkError::None;
    std::string _error;
    long _status = 0;
    std::string _finalUrl;
    HttpHeaders _responseHeaders;
    std::string _body;
    std::uint64_t _received = 0, _expected = 0;
    std::shared_ptr<void> _decoded;
    std::type_index _decodedType = typeid(void);
};

} // namespace Engine::Net
