/*
 * Drives a running backend over raw sockets to pin down its connection limits: time per request,
 * idle time, number of connections, and size of headers and bodies. The tests send hand-written
 * bytes through RawClient, often slowly or in pieces, then look at the status line and at whether
 * the server closed the socket. A normal HTTP client serves for ordinary traffic and for checking
 * what was stored. Timings are compared with bounds well above the configured limits, so a slow
 * machine has some room.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/backend/RawClient.h"
#include "tests/backend/TestBackend.h"

using namespace std::chrono_literals;
using Backend::Testing::RawClient;
using Backend::Testing::TestBackend;

namespace {

// Limits small enough to reach within a test: 1 MiB of body, 8 KiB of headers, 50 headers and 400
// ms for both times. Fields not set here keep their defaults.
Backend::ServerLimits ShortLimits() {
    Backend::ServerLimits limits;
    limits.maxBodyBytes = 1u << 20;
    limits.maxHeaderBytes = 8u << 10;
    limits.maxHeaderCount = 50;
    limits.requestTime = 400ms;
    limits.idleTime = 400ms;
    return limits;
}

// Without a line break find gives npos and the whole text comes back, so an empty answer stays
// empty and fails the comparison.
std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

} // namespace

TEST(ConnectionLimits, SlowAndIdleClientsDoNotStarveTheOthers) {
    TestBackend backend(false);
    // 300 silent sockets and 40 that send a header byte every 100 ms, held open for the whole run.
    std::vector<std::unique_ptr<RawClient>> idle, slow;
    for (int i = 0; i < 300; ++i) idle.push_back(std::make_unique<RawClient>(backend.Port()));
    for (int i = 0; i < 40; ++i) {
        slow.push_back(std::make_unique<RawClient>(backend.Port()));
        ASSERT_TRUE(slow.back()->Connected());
    }
    // Written by the test's thread and read by the dribbling one, hence atomic.
    std::atomic<bool> done{false};
    std::thread dribble([&] {
        const std::string request =
            "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: aaaaaaaaaaaaaaaaaaaaaaaa";
        // The request has no closing blank line, so it stays incomplete however many bytes arrive.
        // At about 70 bytes and 100 ms each it lasts some 7 seconds, unless the measured clients
        // finish first.
        for (std::size_t at = 0; !done && at < request.size(); ++at) {
            for (auto& client : slow) client->Send(request.substr(at, 1));
            std::this_thread::sleep_for(100ms);
        }
    });

    constexpr int clients = 16, perClient = 25;
    std::atomic<int> failures{0};
    // Sized up front so that the threads need no lock: each writes its own slots. Thread 2 at
    // request 3 writes slot 2 * 25 + 3 = 53.
    std::vector<double> latencies(clients * perClient);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        threads.emplace_back([&, c] {
            auto client = backend.Client();
            client.set_keep_alive(true);
            for (int i = 0; i < perClient; ++i) {
                auto begin = std::chrono::steady_clock::now();
                // Even requests search the catalogue and odd ones take the probe, so both kinds
                // count in the latencies.
                auto res = client.Get(i % 2 ? "/probe" : "/api/wines?ean[]=1", backend.ApiKey());
                latencies[c * perClient + i] =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin)
                        .count();
                if (!res || res->status != 200) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    // Set before the join, which would otherwise wait for the remaining bytes to be sent.
    done = true;
    dribble.join();

    EXPECT_EQ(failures, 0);
    std::sort(latencies.begin(), latencies.end());
    // With 400 latencies the index is 396, so at most three requests may take 100 ms or longer.
    EXPECT_LT(latencies[latencies.size() * 99 / 100], 100.0) << "p99 in ms";
    // The slow and idle sockets were still held, not dropped to make room.
    for (auto* group : {&idle, &slow})
        for (auto& client : *group) {
            client->Receive(1ms);
            EXPECT_FALSE(client->ClosedByServer());
        }
}

// With 400 ms for the whole request and up to 50 ms per byte, the refusal is due after roughly
// eight bytes, long before the request is complete.
TEST(ConnectionLimits, AClientGetsAWholeRequestTimeNotATimePerByte) {
    TestBackend backend(false, ShortLimits());
    RawClient slow(backend.Port());
    const std::string request =
        "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: aaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n\r\n";
    auto begin = std::chrono::steady_clock::now();
    std::string answer;
    // A byte every 50 ms would finish after 4 s; each byte comes well within any per-read limit.
    for (std::size_t at = 0; at < request.size() && answer.empty(); ++at) {
        // A failed send means the connection is already gone; the read after the loop still
        // collects an answer that was on its way.
        if (!slow.Send(request.substr(at, 1))) break;
        answer = slow.Receive(50ms);
    }
    if (answer.empty()) answer = slow.Receive(1s);
    EXPECT_EQ(StatusLine(answer), "HTTP/1.1 408 Request Timeout");
    // Two seconds lies between the 400 ms limit and the 4 s the full request would need, so a
    // limit that restarted with each byte would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
    slow.Receive(500ms);
    EXPECT_TRUE(slow.ClosedByServer());
}

// Covers a connection that never sent anything and one that idles after an answered request.
TEST(ConnectionLimits, IdleConnectionsAreClosedAfterTheKeepAliveLimit) {
    TestBackend backend(false, ShortLimits());
    RawClient fresh(backend.Port());
    RawClient served(backend.Port());
    ASSERT_TRUE(served.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_NE(served.Receive(1s, "</html>").find("200 OK"), std::string::npos);
    for (auto* client : {&fresh, &served}) {
        auto begin = std::chrono::steady_clock::now();
        // Idle connections end without a word: no 408 is sent, since no request was begun.
        EXPECT_EQ(client->Receive(2s), "");
        EXPECT_TRUE(client->ClosedByServer());
        // Shorter than the 2 s the read may wait, so the close must be what ended it. The second
        // client has idled while the first was watched, and may be closed already.
        EXPECT_LT(std::chrono::steady_clock::now() - begin, 1500ms);
    }
}

TEST(ConnectionLimits, ConnectionsPastTheLimitAreClosedAtOnceAndRoomComesBack) {
    Backend::ServerLimits limits;
    limits.maxConnections = 4;
    TestBackend backend(false, limits);
    std::this_thread::sleep_for(100ms); // the start-up check's connection is gone
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < limits.maxConnections; ++i)
        held.push_back(std::make_unique<RawClient>(backend.Port()));
    // Gives the server time to take in all four connections before the fifth one arrives.
    std::this_thread::sleep_for(50ms);
    RawClient extra(backend.Port());
    extra.Receive(500ms);
    EXPECT_TRUE(extra.ClosedByServer());
    // The ones it holds stay open: none is dropped to make room.
    for (auto& client : held) {
        client->Receive(1ms);
        EXPECT_FALSE(client->ClosedByServer());
    }

    // Destroying one client frees a place; the pause after it lets the server notice before the
    // next client connects.
    held.pop_back();
    std::this_thread::sleep_for(100ms);
    RawClient next(backend.Port());
    ASSERT_TRUE(next.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    EXPECT_EQ(StatusLine(next.Receive(1s, "</html>")), "HTTP/1.1 200 OK");
}

TEST(ConnectionLimits, OversizedRequestsAreRefusedBeforeTheyAreRead) {
    TestBackend backend(false, ShortLimits());
    // 9000 characters in a single header pass the 8192 byte limit with the header count still low.
    std::string manyHeaders, longHeader = "X-Long: " + std::string(9000, 'a') + "\r\n";
    // Sixty headers pass the limit of 50 but add up to only about 530 bytes, so it is the count
    // that is refused and not the size.
    for (int i = 0; i < 60; ++i) manyHeaders += "X-" + std::to_string(i) + ": 1\r\n";
    struct Case {
        const char* name;
        std::string head;
        const char* status;
    } cases[] = {
        {"a declared body over the limit",
         "PUT /files/data/big.bin HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"chunks over the limit", "PUT /files/data/big.bin HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 413 Payload Too Large"},
        {"too many headers", "GET /probe HTTP/1.1\r\n" + manyHeaders + "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"headers too long", "GET /probe HTTP/1.1\r\n" + longHeader + "\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"a body framed twice",
         "PUT /files/data/big.bin HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
    };
    // The chunk size is written in hexadecimal: 10000 is 65536 bytes, so 16 chunks reach the 1 MiB
    // limit and 32 make twice that.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'z') + "\r\n";
    for (const auto& c : cases) {
        RawClient client(backend.Port());
        ASSERT_TRUE(client.Send(c.head)) << c.name;
        // The chunked upload goes on until the server answers, at most twice the limit.
        std::string answer;
        // All cases run through this loop, which ends as soon as an answer arrives or a send
        // fails. Where the head alone is refused, few chunks go out or none.
        for (int i = 0; i < 32 && answer.empty() && client.Send(chunk); ++i) answer = client.Receive(1ms);
        if (answer.empty()) answer = client.Receive(1s);
        EXPECT_EQ(StatusLine(answer), c.status) << c.name;
        client.Receive(500ms);
        EXPECT_TRUE(client.ClosedByServer()) << c.name;
    }
    // The three PUT cases share this name, so one lookup covers them all.
    auto res = backend.Client().Get("/files/meta/big.bin");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404) << "nothing of the refused uploads is stored";
}

TEST(ConnectionLimits, KeptAliveConnectionsCarryPipelinedAndContinuedRequests) {
    TestBackend backend(false, ShortLimits());
    RawClient client(backend.Port());
    // Two requests in one write: both answered, in order.
    ASSERT_TRUE(client.Send("GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                            "GET /store/none/none HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
    // Reads on until the text of the second answer, so both are in one string. The status line at
    // its start then has to be that of the first request.
    auto answers = client.Receive(1s, "no such document");
    auto second = answers.find("HTTP/1.1 404");
    EXPECT_EQ(StatusLine(answers), "HTTP/1.1 200 OK");
    EXPECT_NE(second, std::string::npos) << answers;

    // A client that waits for "100 Continue" before its body gets it, then the answer.
    ASSERT_TRUE(client.Send("PUT /files/data/note.txt HTTP/1.1\r\nHost: 127.0.0.1\r\nExpect: 100-continue\r\n"
                            "Content-Type: text/plain\r\nContent-Length: 5\r\n\r\n"));
    // The interim answer is a status line and a blank line, so the read stops there and the body
    // is sent only afterwards.
    EXPECT_EQ(StatusLine(client.Receive(1s, "\r\n\r\n")), "HTTP/1.1 100 Continue");
    ASSERT_TRUE(client.Send("hello"));
    EXPECT_NE(client.Receive(1s, "}").find("HTTP/1.1 200 OK"), std::string::npos);
    auto stored = backend.Client().Get("/files/data/note.txt");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->body, "hello");
}
