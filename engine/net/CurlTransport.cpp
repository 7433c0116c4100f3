/*
 * Carries web requests over libcurl's multi interface. Begin turns a request into a configured
 * easy handle whose callbacks gather the answer in a heap-held Transfer, and Poll moves the
 * transfers on, reports progress and hands finished answers to the sink. WaitForActivity also
 * moves them but reports nothing, so a Poll must follow for results to arrive. Entries are keyed
 * by the request's address: a request has to stay alive from Begin until it is finished or
 * cancelled.
 */
#include "engine/net/CurlTransport.h"

#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace Engine::Net {

namespace {

// Returns a view into the caller's text, so the result lives no longer than that text.
std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

// State of one request in flight. curl keeps raw pointers to this object and to its error buffer,
// so it must not move or die while the easy handle is in use.
struct CurlTransport::Transfer {
    WebRequest* request = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::uint64_t limit = 0;
    // Counts bytes as WriteBody receives them, after content decoding, and also when the body is
    // not kept.
    std::uint64_t received = 0;
    bool keepBody = true;
    // Set by WriteBody when it refuses data, so that Classify can tell this write error from
    // others.
    bool tooLarge = false;
    WebResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The handle goes before the header list because curl does not copy the list and may use it as
    // long as the handle exists. The handle must already be out of the multi handle.
    ~Transfer() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The limit itself is allowed: with a limit of 10 and 8 bytes received, a piece of 2
        // passes and a piece of 3 stops the transfer. The refused piece is not stored or counted.
        if (t.received + bytes > t.limit) {
            t.tooLarge = true;
            return 0; // curl stops the transfer with a write error
        }
        t.received += bytes;
        if (t.keepBody) {
            // Grown with the slack a kept body ends with, so that keeping it costs no last copy.
            std::string& body = t.response.body;
            // Capacity at least doubles when it runs out, which keeps the copying of a body that
            // arrives in many pieces proportional to its size.
            if (const std::size_t needed = body.size() + bytes + WebResponse::BodySlack;
                body.capacity() < needed)
                body.reserve(std::max(needed, body.capacity() * 2));
            body.append(data, bytes);
        }
        return bytes;
    }

    // curl passes one complete header line per call, line ending included and without a
    // terminating NUL, hence the explicit length.
    static std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto& response = static_cast<Transfer*>(user)->response;
        const std::string_view line(data, size * count);
        if (line.starts_with("HTTP/")) {
            // Each answer of a redirection chain starts over; the last one is the result.
            response.headers.Clear();
            const std::size_t code = line.find(' ');
            // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, so the reason starts at 13.
            // A status line without a second space gives an empty reason.
            const std::size_t reason = code == std::string_view::npos ? code : line.find(' ', code + 1);
            response.reason =
                reason == std::string_view::npos ? "" : std::string(Trim(line.substr(reason + 1)));
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // Splits at the first colon, so later colons stay in the value: "Date: 10:30" gives
            // "Date" and "10:30". The blank line that ends the headers has no colon and is
            // ignored.
            response.headers.Append(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        }
        return size * count;
    }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// Maps curl's result to the error the request reports. An HTTP status such as 404 is still
// CURLE_OK here, since the transfer itself succeeded.
NetworkError Classify(CURLcode code, bool tooLarge) {
    switch (code) {
    case CURLE_OK:
        return NetworkError::None;
    case CURLE_COULDNT_CONNECT:
        return NetworkError::NoConnection;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return NetworkError::HostNotFound;
    case CURLE_OPERATION_TIMEDOUT:
        return NetworkError::Timeout;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return NetworkError::ConnectionReset;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return NetworkError::Secure;
    case CURLE_FILESIZE_EXCEEDED:
        return NetworkError::TooLarge;
    case CURLE_WRITE_ERROR:
        // WriteBody returning 0 ends up here, and the flag it set separates an exceeded limit from
        // other write failures.
        return tooLarge ? NetworkError::TooLarge : NetworkError::Other;
    case CURLE_TOO_MANY_REDIRECTS:
        return NetworkError::TooManyRedirects;
    default:
        return NetworkError::Other;
    }
}

// The list returned belongs to the caller; Begin stores it in the Transfer, which frees it.
curl_slist* BuildHeaders(const WebRequest& request) {
    curl_slist* list = nullptr;
    for (const HttpHeader& h : request.GetRequestHeaders().Items())
        // "Name:" would make curl drop the field; "Name;" sends it empty.
        list = curl_slist_append(list, (h.name + (h.value.empty() ? ";" : ": " + h.value)).c_str());
    const bool hasBody = request.GetMethod() == HttpMethod::Post || request.GetMethod() == HttpMethod::Put;
    if (hasBody) {
        // A name with nothing after the colon removes a header curl would add itself: "Expect:
        // 100-continue", which can delay the upload, and the form Content-Type it assumes for
        // posted data.
        list = curl_slist_append(list, "Expect:");
        if (!request.GetRequestHeaders().Has("Content-Type")) list = curl_slist_append(list, "Content-Type:");
    }
    return list;
}

// PUT and DELETE with a body use curl's post fields for the data and replace only the verb.
void SetMethod(CURL* easy, const WebRequest& request) {
    const std::string& body = request.GetUploadBody();
    switch (request.GetMethod()) {
    case HttpMethod::Get:
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    case HttpMethod::Post:
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        break;
    case HttpMethod::Put:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    case HttpMethod::Delete:
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "DELETE");
        // Without post fields, DELETE goes out with no body.
        if (body.empty()) return;
        break;
    }
    // The size must be set before COPYPOSTFIELDS: curl copies that many bytes at once, and without
    // it would stop at the first NUL in a binary body.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.data());
}

} // namespace

CurlTransport::CurlTransport(long maxHostConnections) {
    static std::once_flag once;
    // Process-wide curl setup runs once however many transports are created, and before the first
    // handle.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    _multi = curl_multi_init();
    // A few connections per host, reused, as browsers do: a screen asking 200 stock levels at once queues
    // them here instead of opening 200 sockets that a small server can only serve in turn.
    curl_multi_setopt(Multi(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, maxHostConnections);
}

// Requests still in flight are dropped without a Finish. Easy handles leave the multi handle
// first, are then destroyed with their transfers, and the multi handle goes last.
CurlTransport::~CurlTransport() {
    for (auto& [request, transfer] : _transfers) curl_multi_remove_handle(Multi(_multi), transfer->easy);
    _transfers.clear();
    curl_multi_cleanup(Multi(_multi));
}

void CurlTransport::Begin(WebRequest& request) {
    auto transfer = std::make_unique<Transfer>();
    Transfer& t = *transfer;
    t.request = &request;
    t.easy = curl_easy_init();
    t.limit = request.GetResponseLimit();
    t.keepBody = request.GetDownloadKind() != DownloadKind::None;
    t.headers = BuildHeaders(request);

    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.GetUrl().c_str());
    // Lets Poll get from a finished easy handle back to its Transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // With a redirect limit of 0 a redirection is not followed, and its own answer becomes the
    // result instead of an error.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.GetRedirectLimit() > 0 ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(request.GetRedirectLimit()));
    // Stops a transfer early when the announced size is over the limit; WriteBody enforces it on
    // the bytes that really arrive. The clamp keeps a huge unsigned limit from turning negative.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     curl_off_t(std::min<std::uint64_t>(t.limit, INT64_MAX)));
    // Rounded up and at least 1 ms, because 0 means no timeout to curl: 0.0004 s becomes 1 ms,
    // 1.2345 s becomes 1235 ms.
    if (const auto limit = request.GetTimeLimit())
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, long(std::ceil(*limit * 1000.0))));
    if (const auto& limits = request.GetLimits()) {
        if (limits->connectSeconds > 0)
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                             std::max(1L, long(std::ceil(limits->connectSeconds * 1000.0))));
        // curl counts the low-speed time in whole seconds.
        if (limits->lowSpeedBytesPerSecond > 0 && limits->lowSpeedSeconds > 0) {
            // Both values round up to at least 1, as 0 would switch the check off: 0.5 bytes per
            // second becomes 1, and 2.3 seconds become 3.
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT,
                             std::max(1L, long(std::ceil(limits->lowSpeedBytesPerSecond))));
            curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, long(std::ceil(limits->lowSpeedSeconds))));
        }
    }
    // Every coding this curl decodes is offered; the body kept is the decoded one.
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    SetMethod(easy, request);

    curl_multi_add_handle(Multi(_multi), easy);
    // Only the owning pointer moves into the map; the Transfer keeps the address given to curl.
    _transfers[&request] = std::move(transfer);
}

// Drops the transfer with no call to the sink; a request not in flight is ignored.
void CurlTransport::Cancel(WebRequest& request) {
    const auto it = _transfers.find(&request);
    if (it == _transfers.end()) return;
    curl_multi_remove_handle(Multi(_multi), it->second->easy);
    _transfers.erase(it);
}

void CurlTransport::Poll(Sink& sink) {
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);

    // Messages are gathered before any handle is removed, since removing one invalidates the
    // message curl returned for it.
    std::vector<std::pair<Transfer*, CURLcode>> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        done.emplace_back(t, message->data.result);
    }

    // Finished transfers are still in the map, so their last progress comes before their Finish. A
    // length that is unknown or zero is reported as 0.
    for (auto& [request, t] : _transfers) {
        curl_off_t expected = -1;
        curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        sink.Progress(*request, t->received, expected > 0 ? std::uint64_t(expected) : 0);
    }

    for (auto& [t, code] : done) {
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        const char* finalUrl = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &finalUrl);
        // Whatever headers and body arrived before a failure go along with the error.
        WebResponse response = std::move(t->response);
        response.status = status;
        // Copied because the URL text belongs to the easy handle, which is destroyed below.
        response.finalUrl = finalUrl ? finalUrl : "";
        response.error = Classify(code, t->tooLarge);
        if (response.error == NetworkError::Other || response.error == NetworkError::Secure)
            response.errorDetail = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);

        // Taken before the erase, which destroys the Transfer. Finish comes after it, so the sink
        // can begin the same request again.
        WebRequest& request = *t->request;
        curl_multi_remove_handle(Multi(_multi), t->easy);
        _transfers.erase(&request);
        sink.Finish(request, std::move(response));
    }
}

void CurlTransport::WaitForActivity(std::chrono::milliseconds limit) {
    // Every wake-up moves the transfers on, so that opening a connection, writing a request and reading its
    // answer all happen while the host waits, and the next frame delivers it; what finished is reported by
    // the next Poll. It returns as soon as a transfer is over.
    const auto end = std::chrono::steady_clock::now() + limit;
    int running = 0;
    curl_multi_perform(Multi(_multi), &running);
    // A drop in the running count means a transfer ended: going from 3 to 2 leaves the loop. With
    // nothing running there is no wait at all.
    for (int before = running; running > 0 && running >= before; before = running) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        // Less than a whole millisecond left truncates to 0 and ends the wait.
        if (left.count() <= 0) return;
        curl_multi_poll(Multi(_multi), nullptr, 0, int(left.count()), nullptr);
        curl_multi_perform(Multi(_multi), &running);
    }
}

} // namespace Engine::Net
