/*
 * Checks the request service against a fake transport, with frames and time moved by hand, so no
 * socket or real delay is involved. A test registers canned answers, sends requests, and steps the
 * harness; completion, decoding and callbacks happen during that step, not when an answer is
 * released or a request aborted. With hold switched on, an answer waits until the test completes
 * it, which lets a test choose the order. Most checks therefore come in pairs: not done before the
 * step, done after it.
 */
#include "engine/core/SceneObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Engine::Net::DownloadKind;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Engine::Net::NetworkError;
using Engine::Net::WebRequest;
using Engine::Net::WebRequests;

// Adds nothing of its own; it gives a scene object a component on which routines can be started.
struct Host : Engine::Component {};

struct WebRequestsTest : ::testing::Test {
    Testing::Harness harness;
    WebRequests& net = harness.GetRuntime().Service<WebRequests>();
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();

    // Runs after the members above are set up, and before a test body can send anything, so
    // requests go to the fake from the start.
    WebRequestsTest() { net.SetTransport(fake); }
};

TEST_F(WebRequestsTest, HeldRequestsCompleteInTheOrderTheTestChoosesAndOnlyInTheNetworkPhase) {
    // With hold on, answers stay back until Complete is called, however many frames pass.
    fake->SetHold(true);
    std::vector<std::string> order;
    bool insideStep = false;
    int outsideStep = 0;
    std::vector<std::shared_ptr<WebRequest>> requests;
    for (const char* name : {"a", "b", "c"}) {
        fake->Respond(HttpMethod::Get, std::string("http://x/") + name, {.body = name});
        auto request = WebRequest::Get(std::string("http://x/") + name);
        request->SendWebRequest([&](WebRequest& r) {
            order.push_back(r.GetText());
            // Counts callbacks that run outside a step, for instance straight from SendWebRequest
            // or Complete; the count must stay 0.
            if (!insideStep) ++outsideStep;
        });
        requests.push_back(request);
    }
    // Raises the flag just for the length of the frame, so the callbacks can tell where they were
    // called from.
    const auto step = [&] {
        insideStep = true;
        harness.Step();
        insideStep = false;
    };
    step();
    step();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(fake->InFlight().size(), 3u);

    EXPECT_TRUE(fake->Complete(*requests[2]));
    EXPECT_TRUE(order.empty()) << "an answer is delivered by the frame, not by Complete";
    step();
    EXPECT_TRUE(fake->Complete(*requests[0]));
    // The response given here replaces the canned one, so this request ends with 201 and "B"
    // instead of "b".
    EXPECT_TRUE(fake->Complete(*requests[1], {.status = 201, .body = "B"}));
    step();
    // "c" was released before the first of the two steps, "a" and "B" in that order before the
    // second.
    EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "B"}));
    EXPECT_EQ(outsideStep, 0);
    EXPECT_EQ(requests[1]->GetStatusCode(), 201);
    EXPECT_EQ(net.InFlightCount(), 0u);
    EXPECT_FALSE(fake->Complete(*requests[0])) << "no longer in flight";
}

TEST_F(WebRequestsTest, WithoutNetworkRequestsFailAndThoseInFlightGoOn) {
    // A delay of one second keeps this request in flight while the network goes away.
    fake->Respond(HttpMethod::Get, "http://x/a", {.body = "a", .delay = 1});
    auto before = WebRequest::Get("http://x/a");
    before->SendWebRequest([](WebRequest&) {});
    // Affects only what is sent from here on; the request already with the transport goes on to
    // its answer.
    net.SetNetwork(WebRequests::Network::Offline);
    auto during = WebRequest::Get("http://x/a");
    during->SendWebRequest([](WebRequest&) {});
    EXPECT_FALSE(during->IsDone()) << "it ends in the network phase, like any answer";
    harness.Step();
    EXPECT_TRUE(during->IsDone());
    EXPECT_EQ(during->GetNetworkError(), NetworkError::NoConnection);
    EXPECT_FALSE(during->GetError().empty());
    // The one entry is the request sent before the network went away.
    EXPECT_EQ(fake->Sent().size(), 1u) << "nothing reaches the transport";
    // Moves 1.5 s, past the delay of 1 s.
    harness.Advance(1.5);
    EXPECT_EQ(before->GetText(), "a");

    net.SetNetwork(WebRequests::Network::Online);
    auto after = WebRequest::Get("http://x/a");
    after->SendWebRequest([](WebRequest&) {});
    harness.Advance(1.5);
    EXPECT_EQ(after->GetText(), "a");
    EXPECT_EQ(fake->Sent().size(), 2u);
}

TEST_F(WebRequestsTest, OnAStalledNetworkRequestsWaitUntilItComesBackOrGoes) {
    for (auto next : {WebRequests::Network::Online, WebRequests::Network::Offline}) {
        // A new transport for each turn, so that Sent counts this turn's request alone.
        fake = std::make_shared<FakeTransport>();
        fake->Respond(HttpMethod::Get, "http://x/a", {.body = "a"});
        net.SetTransport(fake);
        net.SetNetwork(WebRequests::Network::Stalled);
        auto request = WebRequest::Get("http://x/a");
        request->SendWebRequest([](WebRequest&) {});
        // On a stalled network the request stays with the service: five seconds pass, and it is
        // neither failed nor passed to the transport.
        harness.Advance(5);
        EXPECT_FALSE(request->IsDone());
        EXPECT_TRUE(fake->Sent().empty());
        net.SetNetwork(next);
        harness.Step(2);
        ASSERT_TRUE(request->IsDone());
        const bool online = next == WebRequests::Network::Online;
        // Coming back sends the waiting request and it gets its answer; going offline fails it
        // without it ever being sent.
        EXPECT_EQ(request->GetText(), online ? "a" : "");
        EXPECT_EQ(request->GetNetworkError(), online ? NetworkError::None : NetworkError::NoConnection);
        EXPECT_EQ(fake->Sent().size(), online ? 1u : 0u);
    }
}

// Each case is looked at just before and just after the moment it should end, measured on the
// harness's clock.
TEST_F(WebRequestsTest, AnswersAndTimeoutsFollowVirtualTime) {
    struct Case {
        const char* name;
        FakeTransport::Response response;
        bool hold;
        std::optional<double> timeLimit;
        double doneAt; // infinity: still in flight after a long while
        NetworkError error;
    };
    // Infinity marks the case that must not end by itself; the loop treats it apart.
    const double never = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"answered after its delay", {.body = "ok", .delay = 0.5}, false, 2.0, 0.5, NetworkError::None},
        {"slower than its time limit", {.body = "late", .delay = 3}, false, 2.0, 2.0, NetworkError::Timeout},
        {"held past its time limit", {.body = "held"}, true, 1.0, 1.0, NetworkError::Timeout},
        {"never answers, no time limit", FakeTransport::Never(), false, std::nullopt, never,
         NetworkError::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each turn, so that the held case does not carry over into the next one.
        fake->SetHold(c.hold);
        fake->Respond(HttpMethod::Get, "http://x/t", c.response);
        auto request = WebRequest::Get("http://x/t");
        // An empty optional means no time limit.
        request->SetTimeLimit(c.timeLimit);
        request->SendWebRequest({});
        const double start = harness.GetRuntime().GetClock().realTime;
        if (c.doneAt == never) {
            harness.Advance(100, 0.5);
            EXPECT_FALSE(request->IsDone());
            // This request would not end by itself; aborting and stepping leaves nothing in flight
            // behind it.
            request->Abort();
            harness.Step();
            continue;
        }
        // Stops 0.05 s short, then goes 0.05 s past: for an answer due at 0.5 s, not done at 0.45
        // and done at 0.55.
        harness.Advance(c.doneAt - 0.05);
        EXPECT_FALSE(request->IsDone());
        harness.Advance(0.1);
        ASSERT_TRUE(request->IsDone());
        // Checks the clock itself: doneAt + 0.05 s should have passed, with 0.03 s of room for
        // whole frames.
        EXPECT_NEAR(harness.GetRuntime().GetClock().realTime - start, c.doneAt + 0.05, 0.03);
        EXPECT_EQ(request->GetNetworkError(), c.error);
        EXPECT_EQ(request->IsNetworkError(), c.error != NetworkError::None);
        if (c.error == NetworkError::Timeout) {
            EXPECT_EQ(request->GetError(), "Request timeout");
            EXPECT_EQ(request->GetText(), "");
        }
    }
}

TEST_F(WebRequestsTest, TimeoutsUseRealTimeWhateverTheTimeScale) {
    fake->Respond(HttpMethod::Get, "http://x/t", FakeTransport::Never());
    auto request = WebRequest::Get("http://x/t");
    request->SetTimeLimit(1.0);
    request->SendWebRequest({});
    // Scaled time stands still from here on; if the limit followed it, the request would never
    // time out.
    harness.GetRuntime().GetClock().timeScale = 0;
    harness.Advance(1.1);
    EXPECT_EQ(request->GetNetworkError(), NetworkError::Timeout);
}

TEST_F(WebRequestsTest, FlagsAndErrorTextTellNetworkFromHttpFailures) {
    struct Case {
        FakeTransport::Response response;
        bool networkError, httpError;
        std::string error;
        std::string text;
    };
    // 399 and 400 sit on either side of the line between success and HTTP error. Without a reason
    // phrase the text stops after the number, as in "HTTP 503". Network failures carry no body.
    const Case cases[] = {
        {{.status = 200, .body = "fine"}, false, false, "", "fine"},
        {{.status = 399, .body = "odd"}, false, false, "", "odd"},
        {{.status = 400, .body = "bad", .reason = "Bad Request"}, false, true, "HTTP 400 Bad Request", "bad"},
        {{.status = 503, .body = "down"}, false, true, "HTTP 503", "down"},
        {FakeTransport::Failure(NetworkError::HostNotFound), true, false, "Cannot resolve destination host",
         ""},
        {FakeTransport::Failure(NetworkError::NoConnection), true, false,
         "Cannot connect to destination host", ""},
        {FakeTransport::Failure(NetworkError::ConnectionReset), true, false, "Connection reset", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fake->Respond(HttpMethod::Post, "http://x/p", c.response);
        auto request = WebRequest::Post("http://x/p", "{}");
        request->SendWebRequest({});
        harness.Step();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->IsNetworkError(), c.networkError);
        EXPECT_EQ(request->IsHttpError(), c.httpError);
        EXPECT_EQ(request->GetError(), c.error);
        EXPECT_EQ(request->GetText(), c.text);
        EXPECT_EQ(request->GetStatusCode(), c.response.status);
    }
}

// The same address with two methods gives two separate answers, and an address with no canned
// answer gets a 404 rather than hanging.
TEST_F(WebRequestsTest, CannedResponsesMatchMethodAndUrlAndTheRestIs404) {
    fake->Respond(HttpMethod::Get, "http://x/a", {.body = "get a"});
    fake->Respond(HttpMethod::Put, "http://x/a", {.status = 204});
    auto get = WebRequest::Get("http://x/a");
    auto put = WebRequest::Put("http://x/a", "body");
    auto other = WebRequest::Get("http://x/b");
    // Loops over pointers, so the shared handles are not copied.
    for (auto* r : {&get, &put, &other}) (*r)->SendWebRequest({});
    harness.Step();
    EXPECT_EQ(get->GetText(), "get a");
    EXPECT_EQ(put->GetStatusCode(), 204);
    EXPECT_EQ(other->GetStatusCode(), 404);
    EXPECT_TRUE(other->IsHttpError());
    ASSERT_EQ(fake->Sent().size(), 3u);
    // Sent keeps the order of sending, so index 1 is the PUT.
    EXPECT_EQ(fake->Sent()[1].method, HttpMethod::Put);
    EXPECT_EQ(fake->Sent()[1].body, "body");
}

TEST_F(WebRequestsTest, FinalUrlIsTheRequestUrlUnlessRedirected) {
    fake->Respond(HttpMethod::Get, "http://x/old", {.finalUrl = "http://x/new"});
    auto moved = WebRequest::Get("http://x/old");
    // Has no canned answer and so ends with 404; the final address is filled in for it all the
    // same.
    auto direct = WebRequest::Get("http://x/new");
    moved->SendWebRequest({});
    direct->SendWebRequest({});
    harness.Step();
    EXPECT_EQ(moved->GetFinalUrl(), "http://x/new");
    EXPECT_EQ(direct->GetFinalUrl(), "http://x/new");
    EXPECT_EQ(moved->GetUrl(), "http://x/old");
}

// The address is taken by value because a routine outlives the call that starts it; the journal is
// a reference, so the caller must keep it alive until the routine ends.
Engine::Routine Fetch(std::string url, std::vector<std::string>& journal) {
    auto request = WebRequest::Get(std::move(url));
    // Suspends until the request is done and yields that same request. The local handle in the
    // routine keeps it alive, so the reference stays good.
    WebRequest& done = co_await request->SendWebRequest();
    journal.push_back(std::to_string(done.GetStatusCode()) + " " + done.GetText());
}

TEST_F(WebRequestsTest, RoutinesAwaitRequestsAndStoppedRoutinesAreNotResumed) {
    fake->SetHold(true);
    fake->Respond(HttpMethod::Get, "http://x/r", {.body = "hello"});
    Engine::Scene& scene = harness.EmptyScene();
    Host& kept = scene.CreateObject("kept").AddComponent<Host>();
    Engine::SceneObject& goneObject = scene.CreateObject("gone");
    Host& gone = goneObject.AddComponent<Host>();
    std::vector<std::string> journal;
    kept.StartRoutine(Fetch("http://x/r", journal));
    gone.StartRoutine(Fetch("http://x/r", journal));
    // Destroying the object stops its routine but not the request that was sent: two are still in
    // flight after the step.
    Engine::Destroy(goneObject);
    harness.Step();
    ASSERT_EQ(fake->InFlight().size(), 2u);
    // Both requests are answered, yet only one line reaches the journal, from the routine whose
    // object still exists.
    for (const auto& request : fake->InFlight()) fake->Complete(*request);
    harness.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"200 hello"}));
    EXPECT_EQ(kept.RunningRoutineCount(), 0u);
}

TEST_F(WebRequestsTest, AwaitingADoneRequestGoesOnAtOnce) {
    fake->Respond(HttpMethod::Get, "http://x/r", {.body = "x"});
    auto request = WebRequest::Get("http://x/r");
    request->SendWebRequest({});
    harness.Step();
    ASSERT_TRUE(request->IsDone());
    // Ready means that co_await would go straight on without suspending.
    EXPECT_TRUE(request->WaitForCompletion().await_ready());
    int calls = 0;
    // On a request that is already done, the callback runs inside this very call, not in a later
    // frame, and nothing is sent again.
    request->SendWebRequest([&](WebRequest&) { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fake->Sent().size(), 1u) << "a request is sent once";
}

// The type that the test's own decoder produces, used to check that a decoded result is read back
// by type.
struct Picture {
    std::string pixels;
};

// Four requests, two decodings: the 404 is skipped because it failed, and the plain GET because it
// is not a texture download, even though it has the same address as the good picture.
TEST_F(WebRequestsTest, TheDecoderOfTheDownloadKindRunsOnSuccessfulAnswersOnly) {
    int decoded = 0;
    net.SetDecoder(DownloadKind::Texture, [&](WebRequest& r) {
        ++decoded;
        // The decoder reports its outcome on the request itself, as an error text or as an object.
        if (r.GetText() == "garbage")
            r.SetDecodeError("Unsupported image");
        else
            r.SetDecoded(std::make_shared<Picture>(Picture{"decoded " + r.GetText()}));
    });
    fake->Respond(HttpMethod::Get, "http://x/ok.png", {.body = "PNG"});
    fake->Respond(HttpMethod::Get, "http://x/bad.png", {.body = "garbage"});
    fake->Respond(HttpMethod::Get, "http://x/missing.png", {.status = 404, .body = "<html>"});
    auto ok = WebRequest::GetTexture("http://x/ok.png");
    auto bad = WebRequest::GetTexture("http://x/bad.png");
    auto missing = WebRequest::GetTexture("http://x/missing.png");
    auto text = WebRequest::Get("http://x/ok.png");
    std::shared_ptr<Picture> seenInCallback;
    // Reads the decoded object inside the callback, which shows that decoding runs before the
    // callback does.
    ok->SendWebRequest([&](WebRequest& r) { seenInCallback = r.GetDecoded<Picture>(); });
    for (auto* r : {&bad, &missing, &text}) (*r)->SendWebRequest({});
    harness.Step();

    EXPECT_EQ(decoded, 2);
    ASSERT_TRUE(seenInCallback);
    EXPECT_EQ(seenInCallback->pixels, "decoded PNG");
    EXPECT_EQ(ok->GetText(), "PNG") << "the raw bytes stay available";
    EXPECT_FALSE(ok->GetDecoded<std::string>()) << "typed: another type reads as null";
    EXPECT_EQ(bad->GetError(), "Unsupported image");
    EXPECT_FALSE(bad->GetDecoded<Picture>());
    EXPECT_FALSE(bad->IsNetworkError() || bad->IsHttpError());
    EXPECT_FALSE(missing->GetDecoded<Picture>());
    EXPECT_FALSE(text->GetDecoded<Picture>());
}

TEST_F(WebRequestsTest, BodiesOverTheLimitAreDroppedWithAnError) {
    fake->Respond(HttpMethod::Get, "http://x/big", {.body = std::string(1000, 'x')});
    auto big = WebRequest::Get("http://x/big");
    // The limit is inclusive: 1000 bytes are too many for 999 and just fit 1000.
    big->SetResponseLimit(999);
    auto fits = WebRequest::Get("http://x/big");
    fits->SetResponseLimit(1000);
    big->SendWebRequest({});
    fits->SendWebRequest({});
    harness.Step();
    EXPECT_EQ(big->GetNetworkError(), NetworkError::TooLarge);
    EXPECT_EQ(big->GetText(), "");
    EXPECT_EQ(fits->GetText().size(), 1000u);
}

// The status is reported as for any other request, while the body of the answer is dropped.
TEST_F(WebRequestsTest, DeleteKeepsNoBody) {
    fake->Respond(HttpMethod::Delete, "http://x/d", {.body = "deleted"});
    auto request = WebRequest::Delete("http://x/d");
    request->SendWebRequest({});
    harness.Step();
    EXPECT_EQ(request->GetStatusCode(), 200);
    EXPECT_EQ(request->GetText(), "");
}

TEST_F(WebRequestsTest, AbortAndDispose) {
    fake->SetHold(true);
    fake->Respond(HttpMethod::Get, "http://x/a", {.body = "a"});
    auto aborted = WebRequest::Get("http://x/a");
    auto disposed = WebRequest::Get("http://x/a");
    std::vector<NetworkError> seen;
    aborted->SendWebRequest([&](WebRequest& r) { seen.push_back(r.GetNetworkError()); });
    disposed->SendWebRequest({});
    // Takes the request out of the transport at once, which leaves one in flight, but its callback
    // waits for the next step.
    aborted->Abort();
    EXPECT_FALSE(aborted->IsDone()) << "completion waits for the network phase";
    EXPECT_EQ(fake->InFlight().size(), 1u);
    harness.Step();
    EXPECT_EQ(seen, std::vector<NetworkError>{NetworkError::Aborted});
    EXPECT_EQ(aborted->GetError(), "Request aborted");

    // Lifting the hold lets the remaining request be answered in the next step, with no call to
    // Complete.
    fake->SetHold(false);
    harness.Step();
    EXPECT_EQ(disposed->GetText(), "a");
    // Disposing a finished request drops the body it had received.
    disposed->Dispose();
    EXPECT_TRUE(disposed->IsDisposed());
    EXPECT_EQ(disposed->GetText(), "");
}

// The request holds its callback and the callback holds the request, so neither goes until one
// link is cut; the end of the harness has to cut it.
TEST(WebRequestsEndTest, ARequestStillInFlightWhenTheNetworkEndsLetsItsCallbacksGo) {
    std::weak_ptr<WebRequest> left;
    {
        Testing::Harness harness;
        auto fake = std::make_shared<FakeTransport>();
        harness.GetRuntime().Service<WebRequests>().SetTransport(fake);
        fake->SetHold(true);
        auto request = WebRequest::Get("http://x/held");
        // Its callback owns it, as a download keeps itself alive until its answer comes.
        request->SendWebRequest([request](WebRequest&) {});
        // Watches the request without keeping it alive, so that it can tell afterwards whether it
        // was freed.
        left = request;
        harness.Step();
        ASSERT_EQ(fake->InFlight().size(), 1u);
    }
    EXPECT_TRUE(left.expired()) << "the request and its callback were never freed";
}

TEST_F(WebRequestsTest, ReportsDownloadProgress) {
    fake->SetHold(true);
    auto request = WebRequest::GetContentBundle("http://x/bundle", 5);
    request->SendWebRequest({});
    EXPECT_EQ(request->GetBundleCacheVersion(), 5u);
    EXPECT_EQ(request->GetDownloadProgress(), 0.0f);
    // 50 of 200 bytes make a progress of 0.25.
    fake->ReportProgress(*request, 50, 200);
    harness.Step();
    EXPECT_EQ(request->GetDownloadedBytes(), 50u);
    EXPECT_FLOAT_EQ(request->GetDownloadProgress(), 0.25f);
    fake->Complete(*request, {.body = std::string(200, 'b')});
    harness.Step();
    // The finished body has all of the 200 bytes expected.
    EXPECT_EQ(request->GetDownloadProgress(), 1.0f);
    EXPECT_EQ(request->GetExpectedBytes(), 200u);
}

// Puts secrets into the user info, the query, the headers and a refused header, then searches
// everything that was logged for them.
TEST_F(WebRequestsTest, TheRequestLogNeverShowsSecrets) {
    net.SetLogging(true);
    fake->Respond(HttpMethod::Get, "https://me:pa55word@x/api?password=hunter2&page=2&token=t0k3n",
                  {.status = 401, .reason = "Unauthorized"});
    auto request = WebRequest::Get("https://me:pa55word@x/api?password=hunter2&page=2&token=t0k3n");
    request->SetRequestHeader("Accept", "application/json");
    request->SetRequestHeader("Authorization", "Bearer s3cr3t-b34r3r");
    request->SetRequestHeader("X-API-KEY", "0f8fad5b-d9cb-469f-a165-70867728950e");
    request->SetRequestHeader("X-AUTH-TOKEN", "auth-t0k3n");
    // The line break in the value makes the list refuse it, so it is neither sent nor stored, and
    // the refusal itself must not log the value.
    EXPECT_FALSE(request->SetRequestHeader("X-Injected", "v4lu3\r\nX-Evil: 1"));
    request->SendWebRequest({});
    harness.Step();
    ASSERT_TRUE(request->IsDone());

    // Joins the messages of all entries, so a secret is found whichever of them it ended up in.
    std::string all;
    for (const auto& entry : harness.Log().Entries()) all += entry.message + "\n";
    for (const char* secret :
         {"pa55word", "hunter2", "t0k3n", "s3cr3t-b34r3r", "0f8fad5b", "auth-t0k3n", "v4lu3"})
        EXPECT_EQ(all.find(secret), std::string::npos) << secret << " leaked into:\n" << all;
    // An empty log would pass the search above, so these checks make sure that the request was
    // logged, with its harmless parts readable.
    EXPECT_NE(all.find("Accept: application/json"), std::string::npos) << all;
    EXPECT_NE(all.find("page=2"), std::string::npos) << all;
    EXPECT_NE(all.find("-> 401"), std::string::npos) << all;
    EXPECT_FALSE(request->GetRequestHeaders().Has("X-Injected"));
}

} // namespace
