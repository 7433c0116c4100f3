/*
 * Sends web requests over real sockets to servers on the loopback address and checks both what
 * goes over the wire and how each outcome is reported. A test registers its handlers on a server,
 * starts it, then lets the fixture send requests and step frames until they are done. Handlers run
 * on the server's threads while requests, callbacks and checks stay on the test's thread, so what
 * the two sides share is atomic, locked, or read once the answer has come. Where a parsed request
 * would hide the details, a bare socket records the bytes.
 */
#include "engine/net/CurlTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/SilentServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using Engine::Net::NetworkError;
using Engine::Net::WebRequest;
using Engine::Net::WebRequests;
using namespace std::chrono_literals;

// cpp-httplib on a free loopback port, serving on its own threads for the length of one test.
class LoopbackServer {
    // Held through the base class so that a TLS server can be passed in as well. It must stay
    // declared before the reference below, which is bound to it during construction.
    std::unique_ptr<httplib::Server> _server;

public:
    httplib::Server& server;

    // The hooks are set here because the library calls them later: the socket hook while binding,
    // the queue hook when it begins to serve.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> made = std::make_unique<httplib::Server>(),
                            std::string scheme = "http")
        : _server(std::move(made)), server(*_server), _scheme(std::move(scheme)) {
        // A handler that blocks keeps its worker thread, and the test with fifty requests blocks
        // fifty at once, so the pool must be larger than that. The library takes ownership of the
        // pool.
        server.new_task_queue = [] { return new httplib::ThreadPool(64); };
        // This hook is where the listening descriptor can be had, and Start needs it to raise the
        // backlog.
        server.set_socket_options([this](int sock) {
            const int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            _socket = sock;
        });
    }
    // The order matters: the serving thread ends only when its handlers have returned, so a
    // waiting handler is released first, then the server is told to stop, then the thread is
    // joined. A server that was never started has no thread to join.
    ~LoopbackServer() {
        releaseSlow = true;
        server.stop();
        if (_thread.joinable()) _thread.join();
    }
    void Start() {
        // Binding happens before the thread starts, so the port is known by the time Start
        // returns.
        _port = server.bind_to_any_port("127.0.0.1");
        // The library listens with a backlog of 5; fifty connections at once need more.
        listen(_socket, 128);
        // Start returns only once the server runs; a stop asked for before that would have no
        // effect, and the join in the destructor would wait on a server that goes on serving.
        _thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(1ms);
    }
    // Usable only after Start; until then the port in it is 0.
    std::string Url(const std::string& path) const {
        return _scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Raised by the destructor and polled by a handler on a server thread, hence atomic.
    std::atomic<bool> releaseSlow = false;

private:
    std::string _scheme;
    int _port = 0;
    int _socket = -1;
    std::thread _thread;
};

// A key and a certificate signed by that same key: a server no trust store knows.
struct SelfSignedCertificate {
    // The struct owns both objects, and the destructor frees them.
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();

    SelfSignedCertificate() {
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        // Valid from now on for 3600 seconds, one hour, so the dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        // The first -1 has the library measure the text itself, the second appends the entry at
        // the end of the name.
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name, so there is no chain to follow up to a known
        // authority.
        X509_set_issuer_name(certificate, name);
        // Signing comes last because the signature covers the fields set above; a later change
        // would make it invalid.
        X509_sign(certificate, key, EVP_sha256());
    }
    ~SelfSignedCertificate() {
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

// A socket that accepts one connection and keeps the raw request, for what a parsed request loses: the
// order of header lines.
class RawCapture {
public:
    // The port in the zeroed address is 0, so the system picks a free one and getsockname reads it
    // back. The socket already listens when the constructor returns, so a client can connect even
    // before the thread reaches accept.
    RawCapture() {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_listener, 1);
        socklen_t size = sizeof address;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        // Started in the body rather than the initialisers, when the mutex and the string declared
        // after the thread exist too.
        _thread = std::thread([this] { Serve(); });
    }
    // Shutting the listener down makes a pending accept fail, so the join does not hang when no
    // client ever connected.
    ~RawCapture() {
        shutdown(_listener, SHUT_RDWR);
        close(_listener);
        _thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port) + "/raw"; }
    // Returns a copy taken under the lock. It is complete once the client has its answer, because
    // Serve stores the request before it answers.
    std::string Request() {
        std::lock_guard lock(_mutex);
        return _request;
    }

private:
    // Handles a single connection and then ends; a second request to the same capture gets no
    // answer.
    void Serve() {
        const int connection = accept(_listener, nullptr, nullptr);
        if (connection < 0) return;
        std::string received;
        char buffer[4096];
        // One recv may bring any part of the request, so the search for the blank line that ends
        // the headers runs over all that has come so far. A body may be cut off, which does not
        // matter to checks on header lines.
        while (received.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            received.append(buffer, std::size_t(n));
        }
        {
            std::lock_guard lock(_mutex);
            // Stored before the answer goes out, so a test that has seen its request finish finds
            // the text here.
            _request = received;
        }
        // The declared length matches the two bytes of the body, and the close tells the client
        // not to keep the connection for another request.
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        send(connection, answer.data(), answer.size(), 0);
        close(connection);
    }

    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::string _request;
};

struct CurlTransportTest : ::testing::Test {
    // The server goes last, after the transport has closed its connections.
    LoopbackServer loopback;
    // Members are destroyed in reverse order, so this one goes before the server above it. The
    // service reference below points into it.
    Testing::Harness harness;
    WebRequests& net = harness.GetRuntime().Service<WebRequests>();

    // Steps frames until every request given is done, waiting on the sockets between frames; bounded.
    bool RunUntilDone(const std::vector<std::shared_ptr<WebRequest>>& requests,
                      std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        const auto allDone = [&] {
            return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->IsDone(); });
        };
        // The deadline is looked at only while something is unfinished, so an empty list succeeds
        // at once.
        while (!allDone()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Both calls are needed: the wait lets the sockets move data, for at most 5 ms at a
            // time, and the step delivers finished answers, which is what turns IsDone true.
            net.WaitForActivity(5ms);
            harness.Step();
        }
        return true;
    }
    // Sends with an empty callback and hands the request back even after a failed wait, so the
    // caller's own checks still run. A fatal assertion could not be used here, as it needs a
    // function that returns void.
    std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest({});
        EXPECT_TRUE(RunUntilDone({request})) << request->GetUrl();
        return request;
    }
};

// Compares positions in the raw request, as a parsed header map would not keep the order.
TEST_F(CurlTransportTest, SendsHeadersInTheOrderSet) {
    RawCapture capture;
    auto request = WebRequest::Get(capture.Url());
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Accept", "application/json"},
        {"Authorization", "Bearer abc"},
        {"X-API-KEY", "0f8fad5b-d9cb-469f-a165-70867728950e"},
        {"X-APP-VERSION", "1.2.3"},
        {"X-DEVICE-UNIQUE-IDENTIFIER", "device"},
    };
    for (const auto& [name, value] : headers) request->SetRequestHeader(name, value);
    Run(request);
    EXPECT_EQ(request->GetText(), "ok");

    const std::string raw = capture.Request();
    EXPECT_TRUE(raw.starts_with("GET /raw HTTP/1.1\r\n")) << raw;
    std::size_t previous = 0;
    for (const auto& [name, value] : headers) {
        // The line breaks on both sides make this match a whole line, so neither a longer name nor
        // a longer value can pass for it.
        const std::size_t at = raw.find("\r\n" + name + ": " + value + "\r\n");
        ASSERT_NE(at, std::string::npos) << name << " missing from\n" << raw;
        // The request line comes first, so even the first header lies past 0: "GET /raw HTTP/1.1"
        // has 17 characters, and the earliest match is at 17.
        EXPECT_GT(at, previous) << name << " out of order in\n" << raw;
        previous = at;
    }
}

TEST_F(CurlTransportTest, WaitingBetweenFramesCarriesARequestSoItsAnswerComesWithTheNextFrame) {
    loopback.server.Get(
        "/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    loopback.Start();
    Run(WebRequest::Get(loopback.Url("/ok"))); // the connection is open from now on
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto request = WebRequest::Get(loopback.Url("/ok"));
        request->SendWebRequest({});
        // Between frames, as a host waits: the request is written and its answer read without a frame.
        net.WaitForActivity(2s);
        // A single step on purpose, not RunUntilDone: a transport that moved data only inside
        // frames would need several and fail the check below.
        harness.Step();
        EXPECT_TRUE(request->IsDone()) << "one frame after it was sent";
        EXPECT_EQ(request->GetText(), "ok");
    }
}

// Left to itself, curl gives a POST a form content type and may add an Expect header for a large
// body. Both have to be switched off for the request to hold just what the caller set.
TEST_F(CurlTransportTest, PostSendsOnlyTheHeadersAskedFor) {
    RawCapture capture;
    Run(WebRequest::Post(capture.Url(), "{}"));
    const std::string raw = capture.Request();
    EXPECT_TRUE(raw.starts_with("POST /raw HTTP/1.1\r\n")) << raw;
    EXPECT_EQ(raw.find("Content-Type"), std::string::npos) << "no form content type made up:\n" << raw;
    EXPECT_EQ(raw.find("Expect"), std::string::npos) << raw;
    // The body "{}" is two bytes long.
    EXPECT_NE(raw.find("Content-Length: 2\r\n"), std::string::npos) << raw;
}

TEST_F(CurlTransportTest, MethodsCarryTheirBodies) {
    loopback.server.set_error_handler([](const httplib::Request&, httplib::Response&) {});
    // Joins method, content type and body with bars, so one string comparison covers all three. A
    // GET without either gives "GET||".
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + "|" + req.get_header_value("Content-Type") + "|" + req.body,
                        "text/plain");
    };
    loopback.server.Get("/echo", echo);
    loopback.server.Post("/echo", echo);
    loopback.server.Put("/echo", echo);
    loopback.server.Delete("/echo", echo);
    loopback.Start();

    // The explicit length keeps the bytes after the NUL: a, NUL, b, 0xFF, CR, LF and c make 7.
    const std::string binary("a\0b\xff\r\nc", 7);
    struct Case {
        std::shared_ptr<WebRequest> request;
        std::string expected;
    };
    // The handler answers the DELETE too, but such a request keeps no body, so the expected text
    // is empty.
    const Case cases[] = {
        {WebRequest::Get(loopback.Url("/echo")), "GET||"},
        {WebRequest::Post(loopback.Url("/echo"), binary), "POST|application/octet-stream|" + binary},
        {WebRequest::Put(loopback.Url("/echo"), "{\"a\":1}"), "PUT|application/json|{\"a\":1}"},
        {WebRequest::Delete(loopback.Url("/echo")), ""},
    };
    // The array is const, but it holds pointers, so the requests can still be changed. The headers
    // have to be set before Run sends them.
    cases[1].request->SetRequestHeader("Content-Type", "application/octet-stream");
    cases[2].request->SetRequestHeader("Content-Type", "application/json");
    for (const Case& c : cases) {
        Run(c.request);
        // Set after Run, so the trace names the method for the checks below, not for a time-out
        // inside Run.
        SCOPED_TRACE(std::string(Engine::Net::MethodName(c.request->GetMethod())));
        EXPECT_EQ(c.request->GetStatusCode(), 200);
        EXPECT_EQ(c.request->GetText(), c.expected);
        EXPECT_EQ(c.request->GetError(), "");
    }
}

// Covers three cases of the limit: a chain within it, a limit of 0, and a chain that exceeds it.
TEST_F(CurlTransportTest, FollowsRedirectionsAndReportsTheFinalUrl) {
    loopback.server.Get("/final", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("final", "text/plain");
    });
    loopback.server.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        // The number in the path counts down: /hop/2 leads to /hop/1, then /hop/0, then /final,
        // three redirections in all.
        res.set_redirect(left == 0 ? "/final" : "/hop/" + std::to_string(left - 1));
    });
    loopback.server.Get("/loop",
                        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    loopback.Start();

    auto chain = Run(WebRequest::Get(loopback.Url("/hop/2")));
    EXPECT_EQ(chain->GetStatusCode(), 200);
    EXPECT_EQ(chain->GetText(), "final");
    EXPECT_EQ(chain->GetFinalUrl(), loopback.Url("/final"));
    // The address asked for stays as it was; only the final one follows the chain.
    EXPECT_EQ(chain->GetUrl(), loopback.Url("/hop/2"));

    auto unfollowed = WebRequest::Get(loopback.Url("/hop/0"));
    // A limit of 0 means not following at all: the 302 itself is the result, with its own address
    // and Location header, and no error is raised for it.
    unfollowed->SetRedirectLimit(0);
    Run(unfollowed);
    EXPECT_EQ(unfollowed->GetStatusCode(), 302);
    EXPECT_EQ(unfollowed->GetFinalUrl(), loopback.Url("/hop/0"));
    EXPECT_EQ(unfollowed->GetResponseHeader("location"), "/final");

    auto loop = WebRequest::Get(loopback.Url("/loop"));
    // Unlike 0, a positive limit that is exceeded ends the request with a network error, here on a
    // path that redirects to itself for ever.
    loop->SetRedirectLimit(3);
    Run(loop);
    EXPECT_EQ(loop->GetNetworkError(), NetworkError::TooManyRedirects);
}

// An answer with a 4xx or 5xx status is still an answer: the request keeps its status and its
// body, and only the HTTP flag is raised.
TEST_F(CurlTransportTest, HttpErrorsAreNotNetworkErrors) {
    loopback.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    loopback.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("oops", "text/plain");
    });
    loopback.Start();

    auto missing = Run(WebRequest::Get(loopback.Url("/missing")));
    EXPECT_TRUE(missing->IsHttpError());
    EXPECT_FALSE(missing->IsNetworkError());
    EXPECT_EQ(missing->GetStatusCode(), 404);
    EXPECT_EQ(missing->GetError(), "HTTP 404 Not Found");
    EXPECT_EQ(missing->GetText(), "not here");

    auto broken = Run(WebRequest::Get(loopback.Url("/broken")));
    EXPECT_TRUE(broken->IsHttpError());
    EXPECT_EQ(broken->GetStatusCode(), 500);
}

TEST_F(CurlTransportTest, ARefusedConnectionIsANetworkError) {
    // Bound but not listening: the port is ours and every connection to it is refused.
    const int sock = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The port was left at 0 for the system to choose, so it has to be read back before a URL can
    // be built.
    socklen_t size = sizeof address;
    getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size);

    auto refused = Run(WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"));
    // Closed only after the request is done; freed earlier, the port could go to another process
    // that does listen.
    close(sock);
    EXPECT_EQ(refused->GetNetworkError(), NetworkError::NoConnection);
    EXPECT_TRUE(refused->IsNetworkError());
    EXPECT_FALSE(refused->IsHttpError());
    // No response arrived, so there is no status to report.
    EXPECT_EQ(refused->GetStatusCode(), 0);
    EXPECT_EQ(refused->GetError(), "Cannot connect to destination host");
}

TEST_F(CurlTransportTest, AnUntrustedCertificateIsRefused) {
    // Declared before the server that uses it, so the key and the certificate outlive that server.
    SelfSignedCertificate self;
    LoopbackServer tls(std::make_unique<httplib::SSLServer>(self.certificate, self.key), "https");
    // Counted on a server thread and read here, hence atomic.
    std::atomic<int> served = 0;
    tls.server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("secret page", "text/plain");
    });
    tls.Start();

    auto request = Run(WebRequest::Get(tls.Url("/")));
    EXPECT_EQ(request->GetNetworkError(), NetworkError::Secure);
    EXPECT_TRUE(request->GetError().starts_with("Secure connection failed: ")) << request->GetError();
    EXPECT_EQ(request->GetText(), "");
    // The client gives up during the handshake, before any HTTP request is written, so the handler
    // must not have run.
    EXPECT_EQ(served.load(), 0);
}

// curl can read local files through file URLs on its own, so the transport has to rule such
// schemes out; the empty text shows that nothing was read.
TEST_F(CurlTransportTest, OnlyHttpAndHttpsAreAllowed) {
    auto file = Run(WebRequest::Get("file:///etc/hostname"));
    EXPECT_EQ(file->GetNetworkError(), NetworkError::Other);
    EXPECT_EQ(file->GetText(), "");
}

TEST_F(CurlTransportTest, ATimeLimitFires) {
    loopback.server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        // Polls in short sleeps so that the fixture's end can release it early. The 5 s cap ends
        // the wait in any case.
        while (!loopback.releaseSlow && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
        res.set_content("late", "text/plain");
    });
    loopback.Start();

    auto request = WebRequest::Get(loopback.Url("/slow"));
    request->SetTimeLimit(0.2);
    const auto start = std::chrono::steady_clock::now();
    Run(request);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request->GetNetworkError(), NetworkError::Timeout);
    EXPECT_EQ(request->GetError(), "Request timeout");
    // The lower bound, a little under 0.2 s, shows that the limit did not fire at once; the upper
    // one shows that the request did not wait for the handler's 5 s.
    EXPECT_GE(took, 150ms);
    EXPECT_LT(took, 2s);
}

TEST_F(CurlTransportTest, OversizedAndEndlessBodiesAreCutAtTheLimit) {
    loopback.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // 2 MiB, twice the limit set below, and sent with a declared length, so the excess can be
        // known before the body arrives.
        res.set_content(std::string(2 << 20, 'x'), "application/octet-stream");
    });
    // Shared with the server's threads, which may still be in the provider when the test body has ended.
    const auto streamed = std::make_shared<std::atomic<std::size_t>>(0);
    loopback.server.Get("/endless", [streamed](const httplib::Request&, httplib::Response& res) {
        // A chunked answer declares no length, so only counting the bytes as they come can stop
        // it.
        res.set_chunked_content_provider(
            "application/octet-stream", [streamed](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(64 << 10, 'y');
                *streamed += chunk.size();
                // Returning false ends the stream: either the client has hung up and the write
                // fails, or 256 MiB have gone out, which keeps the test finite if nothing cuts it
                // off.
                return *streamed < (256u << 20) && sink.write(chunk.data(), chunk.size());
            });
    });
    loopback.Start();

    for (const char* path : {"/big", "/endless"}) {
        SCOPED_TRACE(path);
        auto request = WebRequest::Get(loopback.Url(path));
        request->SetResponseLimit(1 << 20);
        Run(request);
        EXPECT_EQ(request->GetNetworkError(), NetworkError::TooLarge);
        EXPECT_EQ(request->GetText(), "");
        EXPECT_LE(request->GetDownloadedBytes(), 1u << 20);
    }
    // The server may run well ahead of the 1 MiB limit, since socket buffers take chunks that the
    // client has yet to read; hence the generous 64 MiB.
    EXPECT_LT(streamed->load(), 64u << 20) << "the endless answer was not stopped";
}

TEST_F(CurlTransportTest, ReportsResponseHeadersAndProgress) {
    loopback.server.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "4");
        res.set_content(std::string(100000, 'z'), "application/octet-stream");
    });
    loopback.Start();
    auto request = Run(WebRequest::GetContentBundle(loopback.Url("/sized"), 5));
    EXPECT_EQ(request->GetResponseHeader("cache-control"), "4");
    EXPECT_EQ(request->GetText().size(), 100000u);
    EXPECT_EQ(request->GetDownloadedBytes(), 100000u);
    EXPECT_EQ(request->GetExpectedBytes(), 100000u);
    EXPECT_EQ(request->GetDownloadProgress(), 1.0f);
    // The body keeps zeroed room past its end, so that a parser can read it where it lies.
    const std::string& body = request->GetText();
    // Fatal on failure, because the view below reads that many bytes past the end of the text.
    ASSERT_GE(body.capacity() - body.size(), Engine::Net::WebResponse::BodySlack);
    EXPECT_EQ(std::string_view(body.data() + body.size(), Engine::Net::WebResponse::BodySlack),
              std::string(Engine::Net::WebResponse::BodySlack, '\0'));
}

TEST_F(CurlTransportTest, FiftyRequestsInFlightCompleteOutOfOrderOnTheMainThread) {
    constexpr int Count = 50;
    std::mutex mutex;
    std::condition_variable allArrived;
    int arrived = 0;
    loopback.server.Get(R"(/n/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.matches[1]);
        {
            // Hold every answer until all fifty are in, then answer the last sent first.
            std::unique_lock lock(mutex);
            ++arrived;
            allArrived.notify_all();
            // Bounded, so a transport that holds some requests back makes the test fail rather
            // than hang.
            allArrived.wait_for(lock, 5s, [&] { return arrived == Count; });
        }
        // Slept outside the lock, so the delays overlap instead of adding up. They fall as n
        // rises: n = 0 waits 200 ms, n = 49 waits 4 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds((Count - n) * 4));
        res.set_content(std::to_string(n), "text/plain");
    });
    loopback.Start();
    // The server answers only once all fifty are in, so they need fifty connections at once.
    net.SetTransport(std::make_shared<Engine::Net::CurlTransport>(Count));

    const auto mainThread = std::this_thread::get_id();
    std::vector<int> completed;
    int offThread = 0;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (int n = 0; n < Count; ++n) {
        auto request = WebRequest::Get(loopback.Url("/n/" + std::to_string(n)));
        request->SetTimeLimit(10);
        // n is captured by value because it changes with each turn of the loop. The vector and the
        // counter need no lock as long as callbacks come on the test's thread, which the first
        // line checks.
        request->SendWebRequest([&, n](WebRequest& r) {
            if (std::this_thread::get_id() != mainThread) ++offThread;
            EXPECT_EQ(r.GetText(), std::to_string(n));
            completed.push_back(n);
        });
        requests.push_back(request);
    }
    // Requests count as in flight from the moment they are sent, before any frame has run.
    EXPECT_EQ(net.InFlightCount(), std::size_t(Count));
    // Longer than each request's own limit of 10 s, so a stuck request ends with a time-out and is
    // reported by its callback.
    ASSERT_TRUE(RunUntilDone(requests, 15s));

    EXPECT_EQ(offThread, 0);
    ASSERT_EQ(completed.size(), std::size_t(Count));
    EXPECT_FALSE(std::is_sorted(completed.begin(), completed.end())) << "completed in the order sent";
    std::vector<int> sorted = completed;
    std::sort(sorted.begin(), sorted.end());
    // After sorting, equal numbers stand side by side, and unique returns the end only if there
    // were none.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a callback ran twice";
    EXPECT_GT(completed.front(), completed.back()) << "the last sent was answered first";
    EXPECT_EQ(net.InFlightCount(), 0u);
}

// Requests offer the codings curl decodes; a coded answer is kept decoded.
TEST_F(CurlTransportTest, AsksForCodedAnswersAndKeepsThemDecoded) {
    // A long run of one letter compresses well, which gives the server something to gain from
    // coding it.
    const std::string text(20000, 'z');
    std::string offered;
    loopback.server.Get("/coded", [&](const httplib::Request& req, httplib::Response& res) {
        // Written on a server thread and read only after the answer has arrived.
        offered = req.get_header_value("Accept-Encoding");
        res.set_content(text, "text/plain");
    });
    loopback.Start();
    auto request = Run(WebRequest::Get(loopback.Url("/coded")));
    EXPECT_NE(offered.find("gzip"), std::string::npos) << offered;
    // The header is kept as the server sent it, even though the body is held decoded.
    EXPECT_FALSE(request->GetResponseHeader("Content-Encoding").empty()) << "the server coded it";
    EXPECT_EQ(request->GetText(), text);
}

// A server that accepts and never answers, or never completes the connection: every kind of request ends
// with a time-out, within its limits, whether it has limits of its own or the service's defaults.
TEST_F(CurlTransportTest, SilentServersEndEveryKindOfRequestWithATimeOut) {
    using Mode = Testing::SilentServer::Mode;
    Testing::SilentServer silent, full(Mode::Full);
    // Half a second to connect, then a time-out after one second below one byte per second. A
    // server that sends nothing falls under that at once.
    const Engine::Net::RequestLimits limits{
        .connectSeconds = 0.5, .lowSpeedBytesPerSecond = 1, .lowSpeedSeconds = 1};
    // Set before anything is sent; the checks at the end show that a request without limits of its
    // own carries these.
    net.SetDefaultLimits(limits);
    struct Case {
        const char* name;
        std::shared_ptr<WebRequest> request;
    };
    std::vector<Case> cases = {
        {"a GET", WebRequest::Get(silent.Url("/probe"))},
        {"a POST", WebRequest::Post(silent.Url("/api/users"), "{}")},
        {"a texture", WebRequest::GetTexture(silent.Url("/media/1.png"))},
        {"a bundle", WebRequest::GetContentBundle(silent.Url("/bundle.zip"))},
        {"audio", WebRequest::GetAudio(silent.Url("/sound.ogg"))},
        {"its own limits", WebRequest::Get(silent.Url("/own"))},
        {"a connection never completed", WebRequest::Get(full.Url("/probe"))},
    };
    // Index 5 is the case named "its own limits"; adding a case before it means changing this
    // index here and at the end.
    cases[5].request->SetLimits(
        {.connectSeconds = 0.5, .lowSpeedBytesPerSecond = 1000, .lowSpeedSeconds = 1});
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::shared_ptr<WebRequest>> requests;
    // All are sent before any is waited for, so their limits run side by side. One after another,
    // seven requests could take longer than the 4 s allowed below.
    for (auto& c : cases) {
        c.request->SendWebRequest({});
        requests.push_back(c.request);
    }
    ASSERT_TRUE(RunUntilDone(requests, 8s));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 4s);
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->GetNetworkError(), NetworkError::Timeout)
            << c.name << ": " << c.request->GetError();
        // Fatal on failure, since the limits are dereferenced further down.
        ASSERT_TRUE(c.request->GetLimits()) << c.name;
    }
    EXPECT_EQ(*cases[0].request->GetLimits(), limits);
    EXPECT_EQ(cases[5].request->GetLimits()->lowSpeedBytesPerSecond, 1000);
}

} // namespace
