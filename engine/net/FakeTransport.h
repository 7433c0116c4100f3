#pragma once
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpMethod.h"
#include "engine/net/Transport.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {

// A scripted transport for tests. Answers come from canned responses by method and URL (404 when none
// matches), in virtual time read from the runtime clock: a response is given `delay` seconds after it was
// sent (at the first network phase from then on), and a request with a time limit that passes first ends
// with NetworkError::Timeout. Holding stops every answer so that the test completes requests one by one,
// in the order it chooses.
class FakeTransport : public Transport {
public:
    struct Response {
        long status = 200;
        std::string body{};
        HttpHeaders headers{};
        std::string finalUrl{}; // empty: the request's URL
        NetworkError failure = NetworkError::None;
        double delay = 0;     // virtual seconds; infinity never answers on its own
        std::string reason{}; // the reason phrase, or with a failure the transport's words for it
    };
    static Response Failure(NetworkError error) { return {.status = 0, .failure = error}; }
    static Response Never() { return {.delay = std::numeric_limits<double>::infinity()}; }

    // A copy of what each request asked for, in the order sent.
    struct SentRequest {
        HttpMethod method;
        std::string url;
        HttpHeaders headers;
        std::string body;
        std::optional<double> timeLimit;
    };

    explicit FakeTransport(const Clock& clock = Runtime::Current().GetClock()) : _clock(clock) {}

    // The answer to every later request of this method and URL.
    void Respond(HttpMethod method, std::string url, Response response);
    void SetHold(bool hold) { _hold = hold; }

    // Requests sent and not answered yet, in the order sent.
    std::vector<std::shared_ptr<WebRequest>> InFlight() const;
    // Answers a request in flight at the next network phase, with its canned response or the one given;
    // false when it is not in flight.
    bool Complete(const WebRequest& request);
    bool Complete(const WebRequest& request, Response response);
    // Reports download progress at the next network phase.
    void ReportProgress(const WebRequest& request, std::uint64_t received, std::uint64_t expected);
    const std::vector<SentRequest>& Sent() const { return _sent; }

    void Begin(WebRequest& request) override;
    void Cancel(WebRequest& request) override;
    void Poll(Sink& sink) override;
    void WaitForActivity(std::chrono::milliseconds) override {}

private:
    struct Pending {
        std::weak_ptr<WebRequest> request;
        const WebRequest* key;
        Response response;
        double sentAt;
        std::optional<double> timeLimit;
        bool released = false;
        std::optional<std::pair<std::uint64_t, std::uint64_t>> progress{};
    };
    Pending* Find(const WebRequest& request);

    const Clock& _clock;
    bool _hold = false;
    std::map<std::pair<HttpMethod, std::string>, Response> _canned;
    std::vector<Pending> _pending;
    std::vector<SentRequest> _sent;
};

} // namespace Engine::Net
