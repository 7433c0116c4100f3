#pragma once
#include "engine/net/DownloadKind.h"
#include "engine/net/RequestLimits.h"
#include "engine/net/Transport.h"
#include "engine/net/WebResponse.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Engine::Net {

class WebRequest;

// The web requests of one runtime (Runtime::Current().Service<WebRequests>()): keeps every request in
// flight alive, polls the transport in the network phase of each frame, and completes finished requests
// there, on the main thread: decoder of the download kind, then callbacks, then awaiting routines.
class WebRequests : private Transport::Sink {
public:
    // Turns a downloaded body into the kind's object (WebRequest::SetDecoded) or an error text
    // (WebRequest::SetDecodeError). Runs only for answers that are neither network nor HTTP errors.
    using Decoder = std::function<void(WebRequest&)>;

    WebRequests();
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    // The transport for requests sent from now on; libcurl when none is set before the first send.
    void SetTransport(std::shared_ptr<Transport> transport);
    Transport& GetTransport();
    void SetDecoder(DownloadKind kind, Decoder decoder);
    // Answers a request of the kind without the network when it gives a response (a cache that holds the
    // address); the answer completes in the next network phase like any other.
    using LocalAnswer = std::function<std::optional<WebResponse>(const WebRequest&)>;
    void SetLocalAnswer(DownloadKind kind, LocalAnswer answer);
    // The connect and low-speed limits of every request sent from now on without limits of its own.
    void SetDefaultLimits(RequestLimits limits) { _defaultLimits = limits; }
    const RequestLimits& GetDefaultLimits() const { return _defaultLimits; }
    // The device's network as requests sent from now on meet it; requests already in flight go on.
    enum class Network {
        Online,
        // No network at all: a request ends with NetworkError::NoConnection at the next network phase without
        // reaching the transport.
        Offline,
        // A network that does not move: a request waits unsent until the network is online again (then it is
        // sent) or offline (then it fails as above).
        Stalled,
    };
    void SetNetwork(Network network);
    Network GetNetwork() const { return _network; }
    // Logs each request's start and end at the information level, secrets redacted. Off by default.
    void SetLogging(bool enabled) { _logging = enabled; }

    std::size_t InFlightCount() const { return _inFlight.size(); }
    void WaitForActivity(std::chrono::milliseconds limit);
    // Moves the transfers on while a host waits between frames; what finished completes in the next
    // frame's network phase, which is then wanted.
    void PollBetweenFrames();

    // Used by WebRequest.
    void Send(const std::shared_ptr<WebRequest>& request);
    void Abort(WebRequest& request);

private:
    void Poll();
    void Progress(WebRequest& request, std::uint64_t received, std::uint64_t expected) override;
    void Finish(WebRequest& request, WebResponse response) override;
    void Apply(WebRequest& request, WebResponse response);
    void Complete(WebRequest& request);

    Runtime& _runtime;
    int _phaseHandler;
    int _demandSource;
    std::shared_ptr<Transport> _transport;
    std::unordered_map<WebRequest*, std::shared_ptr<WebRequest>> _inFlight;
    std::vector<std::shared_ptr<WebRequest>> _finished;
    std::array<Decoder, 5> _decoders;
    std::array<LocalAnswer, 5> _localAnswers;
    void Refuse(const std::shared_ptr<WebRequest>& request, NetworkError error);

    bool _logging = false;
    Network _network = Network::Online;
    std::vector<std::shared_ptr<WebRequest>> _stalled;
    RequestLimits _defaultLimits;
};

} // namespace Engine::Net
