/*
 * Takes each request from Send to Complete. Send hands it to the transport, parks it while the
 * network is stalled, or gives it a result at once from a local answer or a refusal. Apply writes
 * a result into the request as soon as it is known, but the request then waits in _finished until
 * Poll runs in the network phase, so callbacks do not run inside Send or Abort. _inFlight,
 * _stalled and _finished share ownership of the requests they hold.
 */
#include "engine/net/WebRequests.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/image/ImageDecoder.h"
#include "engine/net/CurlTransport.h"
#include "engine/net/RequestLog.h"
#include "engine/net/WebRequest.h"

#include <algorithm>
#include <fmt/format.h>
#include <utility>

namespace Engine::Net {

namespace {
// A host that waits for the sockets between frames still looks this often, for transfers whose progress
// the sockets do not show (curl's own timers).
constexpr double PollSecondsAtRest = 0.1;
} // namespace

WebRequests::WebRequests()
    : _runtime(Runtime::Current()),
      _phaseHandler(_runtime.AddPhaseHandler(FramePhase::Network, [this] { Poll(); })),
      _demandSource(_runtime.Demand().AddSource([this] {
          // A result waiting to complete wants a frame at once, and transfers in flight want a
          // look every 0.1 seconds. Stalled requests want none, since only SetNetwork moves them.
          return !_finished.empty() ? 0.0 : _inFlight.empty() ? FrameDemand::Never : PollSecondsAtRest;
      })) {
    // Pictures are decoded as they arrive; the address is not used as the name, it may carry a token.
    SetDecoder(DownloadKind::Texture, [](WebRequest& request) {
        const auto [maxWidth, maxHeight] = request.GetPictureFit();
        auto decoded = ImageDecoder::Decode(std::string_view(request.GetText()), "downloaded picture",
                                            {maxWidth, maxHeight});
        // A picture that fails to decode leaves the network error and status as they were; only
        // GetError tells of it.
        if (decoded)
            request.SetDecoded(std::move(decoded).Value());
        else
            request.SetDecodeError(decoded.ErrorText());
    });
}

WebRequests::~WebRequests() {
    // Both handlers capture this, so they go before the members they read.
    _runtime.RemovePhaseHandler(_phaseHandler);
    _runtime.Demand().RemoveSource(_demandSource);
    // Taken out first, so that nothing a callback's end sets off can abort through this service.
    const auto inFlight = std::exchange(_inFlight, {});
    const auto finished = std::exchange(_finished, {});
    const auto stalled = std::exchange(_stalled, {});
    for (const auto& [request, owner] : inFlight)
        if (_transport) _transport->Cancel(*request);
    // What will never complete lets its callbacks go: one often owns the request itself (a download
    // that keeps itself alive until its answer), which would otherwise never be freed.
    for (const auto& [request, owner] : inFlight) request->_callbacks.clear();
    for (const auto& request : finished) request->_callbacks.clear();
    for (const auto& request : stalled) request->_callbacks.clear();
}

void WebRequests::SetTransport(std::shared_ptr<Transport> transport) { _transport = std::move(transport); }

Transport& WebRequests::GetTransport() {
    // Made on first use, so a host that sets its own transport beforehand never creates the curl
    // one.
    if (!_transport) _transport = std::make_shared<CurlTransport>();
    return *_transport;
}

void WebRequests::SetDecoder(DownloadKind kind, Decoder decoder) {
    // The kind's number is the index, unchecked, into an array of five; _localAnswers is indexed
    // the same way, so both must grow with the enum.
    _decoders[std::size_t(kind)] = std::move(decoder);
}

void WebRequests::SetLocalAnswer(DownloadKind kind, LocalAnswer answer) {
    _localAnswers[std::size_t(kind)] = std::move(answer);
}

void WebRequests::WaitForActivity(std::chrono::milliseconds limit) {
    if (!_inFlight.empty()) GetTransport().WaitForActivity(limit);
}

void WebRequests::PollBetweenFrames() {
    // Finish only queues what ends here; decoders and callbacks still wait for the network phase.
    if (_transport && !_inFlight.empty() && !_runtime.IsInFrame()) _transport->Poll(*this);
}

void WebRequests::Send(const std::shared_ptr<WebRequest>& request) {
    request->_sent = true;
    request->_service = this;
    // A request that was stalled passes through Send twice and keeps the limits it got the first
    // time.
    if (!request->_limits) request->_limits = _defaultLimits;
    if (_logging) Log::Info(fmt::format("[Net] {}", RequestLog::DescribeStart(*request)));
    // Disposed before it was sent, or while it was stalled.
    if (request->_disposed) return Refuse(request, NetworkError::Aborted);
    // Asked before the network state is looked at, so a local answer also serves requests while
    // offline or stalled.
    if (const LocalAnswer& local = _localAnswers[std::size_t(request->_downloadKind)])
        if (std::optional<WebResponse> answer = local(*request)) {
            Apply(*request, std::move(*answer));
            return _finished.push_back(request);
        }
    if (_network == Network::Offline) return Refuse(request, NetworkError::NoConnection);
    if (_network == Network::Stalled) return _stalled.push_back(request);
    // The transport gets only a reference, so the map must own the request before Begin.
    _inFlight.emplace(request.get(), request);
    GetTransport().Begin(*request);
}

void WebRequests::Refuse(const std::shared_ptr<WebRequest>& request, NetworkError error) {
    WebResponse refused;
    refused.error = error;
    Apply(*request, std::move(refused));
    _finished.push_back(request);
}

void WebRequests::SetNetwork(Network network) {
    _network = network;
    if (network == Network::Stalled) return;
    const auto waiting = std::move(_stalled);
    _stalled.clear();
    // Goes through Send again in the order of arrival: online starts each transfer, offline
    // refuses it with NoConnection.
    for (const auto& request : waiting) Send(request);
}

void WebRequests::Abort(WebRequest& request) {
    // A request already in _finished keeps the result it has.
    if (!_inFlight.contains(&request)) return;
    // Cancel reports nothing, so Finish is called here and the abort completes like a transport's
    // own result.
    GetTransport().Cancel(request);
    WebResponse aborted;
    aborted.error = NetworkError::Aborted;
    Finish(request, std::move(aborted));
}

void WebRequests::Poll() {
    // Polled before the queue is looked at, so a transfer that ends now completes in this same
    // frame.
    if (_transport && !_inFlight.empty()) _transport->Poll(*this);
    if (_finished.empty()) return;
    // Taken out first because a callback may abort a request or send one that is refused, which
    // adds to _finished during the loop; those complete in the next poll.
    const auto finished = std::move(_finished);
    _finished.clear();
    for (const auto& request : finished) Complete(*request);
}

void WebRequests::Progress(WebRequest& request, std::uint64_t received, std::uint64_t expected) {
    request._received = received;
    request._expected = expected;
}

void WebRequests::Finish(WebRequest& request, WebResponse response) {
    const auto it = _inFlight.find(&request);
    if (it == _inFlight.end()) return;
    // Ownership moves to _finished before the erase, which keeps the reference valid for Apply.
    _finished.push_back(std::move(it->second));
    _inFlight.erase(it);
    Apply(request, std::move(response));
}

void WebRequests::Apply(WebRequest& r, WebResponse response) {
    // Also covers local answers, which pass no transport. A body of exactly the limit is kept.
    if (response.error == NetworkError::None && response.body.size() > r._responseLimit) {
        response.error = NetworkError::TooLarge;
        response.body.clear();
    }
    r._networkError = response.error;
    r._status = response.status;
    r._responseHeaders = std::move(response.headers);
    r._finalUrl = std::move(response.finalUrl);
    // Progress may have counted bytes that are not in the body: 5000 received and then a failure
    // with an empty body stays 5000. A local answer of 1200 bytes, with no progress reported,
    // gives 1200 for both counts.
    r._received = std::max<std::uint64_t>(r._received, response.body.size());
    if (r._expected < r._received) r._expected = r._received;
    if (response.error != NetworkError::None) {
        r._error = NetworkErrorText(response.error);
        if (!response.errorDetail.empty()) r._error += ": " + response.errorDetail;
        // A partial body is dropped on a network error, while an HTTP error keeps its body,
        // readable through GetText.
        response.body.clear();
    } else if (response.status >= 400) {
        r._error = "HTTP " + std::to_string(response.status);
        if (!response.reason.empty()) r._error += " " + response.reason;
    }
    if (r._downloadKind != DownloadKind::None && !r._disposed) {
        WebResponse::KeepSlack(response.body);
        r._body = std::move(response.body);
    }
}

void WebRequests::Complete(WebRequest& r) {
    const auto keep = r.shared_from_this(); // a callback may drop the last other owner
    const Decoder& decoder = _decoders[std::size_t(r._downloadKind)];
    // Apply writes an error text for network and HTTP errors alike, so an empty one means a good
    // answer.
    if (decoder && r._error.empty() && !r._disposed) {
        try {
            decoder(r);
        } catch (const std::exception& e) {
            r.SetDecodeError(std::string("Decoding failed: ") + e.what());
        }
    }
    // Set after decoding and before the callbacks, so a callback sees the decoded result, and
    // sending again from inside it answers at once.
    r._done = true;
    if (_logging) Log::Info(fmt::format("[Net] {}", RequestLog::DescribeEnd(r)));
    // Moved to a local so that owners captured by the callbacks are let go on return; keep is
    // declared earlier and so outlives them.
    const auto callbacks = std::move(r._callbacks);
    r._callbacks.clear();
    for (const auto& callback : callbacks) {
        // One failing callback must not stop the others or the awaiting routines.
        try {
            callback(r);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Web request callback failed: {}", e.what()));
        }
    }
    const auto waiters = std::move(r._waiters);
    r._waiters.clear();
    for (const RoutineWaiter& waiter : waiters) _runtime.Routines().Resume(waiter);
}

} // namespace Engine::Net
