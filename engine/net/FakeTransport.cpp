/*
 * Plays the part of a network for tests, without sockets. Begin logs the request and queues it
 * with a copy of its scripted response; Poll compares the clock with the sending time and finishes
 * what is due. The Complete and ReportProgress calls only mark the queued entry, so their effect
 * reaches the sink at the next Poll.
 */
#include "engine/net/FakeTransport.h"

#include "engine/net/WebRequest.h"

namespace Engine::Net {

// Replaces an earlier answer for the same method and URL. Requests already begun keep the copy
// they took.
void FakeTransport::Respond(HttpMethod method, std::string url, Response response) {
    _canned[{method, std::move(url)}] = std::move(response);
}

std::vector<std::shared_ptr<WebRequest>> FakeTransport::InFlight() const {
    std::vector<std::shared_ptr<WebRequest>> out;
    for (const Pending& p : _pending)
        if (auto request = p.request.lock()) out.push_back(std::move(request));
    return out;
}

// Compares addresses only. The pointer returned is good until _pending changes.
FakeTransport::Pending* FakeTransport::Find(const WebRequest& request) {
    for (Pending& p : _pending)
        if (p.key == &request) return &p;
    return nullptr;
}

bool FakeTransport::Complete(const WebRequest& request) {
    Pending* p = Find(request);
    if (!p) return false;
    p->released = true;
    return true;
}

// The delay of the response given has no effect, as a released request is answered at the next
// Poll.
bool FakeTransport::Complete(const WebRequest& request, Response response) {
    Pending* p = Find(request);
    if (!p) return false;
    p->response = std::move(response);
    p->released = true;
    return true;
}

// Only the latest report before a Poll is delivered; one for a request not in flight is ignored.
void FakeTransport::ReportProgress(const WebRequest& request, std::uint64_t received,
                                   std::uint64_t expected) {
    if (Pending* p = Find(request)) p->progress = {received, expected};
}

void FakeTransport::Begin(WebRequest& request) {
    _sent.push_back({request.GetMethod(), request.GetUrl(), request.GetRequestHeaders(),
                     request.GetUploadBody(), request.GetTimeLimit()});
    const auto canned = _canned.find({request.GetMethod(), request.GetUrl()});
    Response response =
        canned != _canned.end() ? canned->second : Response{.status = 404, .reason = "Not Found"};
    // The request must be owned by a shared_ptr: otherwise its weak pointer is empty and Poll
    // drops the entry.
    _pending.push_back(
        {request.weak_from_this(), &request, std::move(response), _clock.realTime, request.GetTimeLimit()});
}

void FakeTransport::Cancel(WebRequest& request) {
    std::erase_if(_pending, [&](const Pending& p) { return p.key == &request; });
}

void FakeTransport::Poll(Sink& sink) {
    const double now = _clock.realTime;
    std::vector<std::pair<std::shared_ptr<WebRequest>, WebResponse>> finished;
    std::vector<Pending> waiting;
    for (Pending& p : _pending) {
        auto request = p.request.lock();
        // A request nobody owns any more leaves the queue without a Finish.
        if (!request) continue;
        if (p.progress) sink.Progress(*request, p.progress->first, p.progress->second);
        p.progress.reset();
        const double elapsed = now - p.sentAt;
        // A delay of 5 with a limit of 3 times out even if the clock jumps straight to 6, and a
        // delay equal to the limit times out too. A released request is answered even past its
        // limit.
        const bool answers = p.released || (!_hold && elapsed >= p.response.delay &&
                                            (!p.timeLimit || p.response.delay < *p.timeLimit));
        // Holding does not stop timeouts.
        const bool timesOut = p.timeLimit && elapsed >= *p.timeLimit;
        if (!answers && !timesOut) {
            waiting.push_back(std::move(p));
            continue;
        }
        WebResponse response;
        if (answers && p.response.failure == NetworkError::None) {
            response.status = p.response.status;
            response.reason = p.response.reason;
            response.headers = p.response.headers;
            // Sized with its slack at once, as a body received in pieces would be.
            response.body.reserve(p.response.body.size() + WebResponse::BodySlack);
            response.body = p.response.body;
            response.finalUrl = p.response.finalUrl;
        } else {
            response.error = answers ? p.response.failure : NetworkError::Timeout;
            if (answers) response.errorDetail = p.response.reason;
        }
        finished.emplace_back(std::move(request), std::move(response));
    }
    // The queue is rebuilt before the sink hears of any result, so a request begun from within
    // Finish joins the new queue and is not lost.
    _pending = std::move(waiting);
    for (auto& [request, response] : finished) sink.Finish(*request, std::move(response));
}

} // namespace Engine::Net
