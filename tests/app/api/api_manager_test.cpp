/*
 * Checks the requests ApiManager puts together and the way it hands replies back, with a fake
 * transport in place of the network. Each test sends through the api component, then reads what
 * net.fake recorded, or lets frames pass with net.Settle() or harness.Advance() so that callbacks
 * can run. A request is recorded as soon as the call is made, so tests that look only at what was
 * sent need no frames. Where a reply matters, it is registered for its address before the request
 * goes out.
 */
#include "app/api/Managers/ApiManager.h"
#include "app/core/Static/AppData.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "tests/support/app/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using API::ContentNegotiation;
using Engine::Net::FakeTransport;
using Engine::Net::HttpHeader;
using Engine::Net::HttpMethod;
using Engine::Net::NetworkError;
using Engine::Net::WebRequest;
using Managers::ApiManager;
using Headers = std::vector<HttpHeader>;

constexpr const char* Url = "http://catalogue.test/api/wines";

struct ApiManagerTest : ::testing::Test {
    Testing::CatalogueFixture net;
    // Built from net, so net has to stay declared above it: members are initialised in the order
    // of their declaration.
    ApiManager& api = net.harness.EmptyScene("Main").CreateObject("ApiManager").AddComponent<ApiManager>();

    // The app headers every request ends with.
    Headers AppHeaders() const {
        // The order counts, because the lists are compared whole: key, version, device identifier,
        // after the headers of the operation itself.
        return {{"X-API-KEY", Testing::CatalogueFixture::ApiKey},
                {"X-APP-VERSION", std::string(Engine::Application::Version())},
                {"X-DEVICE-UNIQUE-IDENTIFIER", net.deviceId}};
    }
    // The first list is taken by value, so the expected headers of a case stay as they are while
    // the app headers are added to the copy.
    static Headers Join(Headers first, const Headers& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    }
};

TEST_F(ApiManagerTest, EachOperationSetsItsMethodHeadersAndTimeLimit) {
    // A header without a value is left out of a request, so with an empty identifier the expected
    // lists below would hold one header too many.
    ASSERT_FALSE(net.deviceId.empty());
    using Send = std::function<void(ApiManager&)>;
    struct Case {
        const char* name;
        Send send;
        HttpMethod method;
        Headers headers; // before the app headers
        // Seconds; nullopt stands for a request sent without any limit, which differs from a limit
        // of 0.
        std::optional<double> timeLimit;
        std::string body;
    };
    // The rows pin the defaults as well as the explicit arguments. The second row passes false for
    // the stored token and still expects "Bearer t0k", so a custom token does not depend on that
    // flag. The third passes an empty token and expects no Authorization header at all, not a bare
    // "Bearer ".
    const Case cases[] = {
        {"GET with the defaults",
         [](ApiManager& a) { a.Get(Url, nullptr); },
         HttpMethod::Get,
         {{"Accept", "application/json"}},
         15.0,
         ""},
        {"GET with a custom token and JSON-LD",
         [](ApiManager& a) { a.Get(Url, nullptr, false, ContentNegotiation::JsonLd, std::string("t0k")); },
         HttpMethod::Get,
         {{"Accept", "application/ld+json"}, {"Authorization", "Bearer t0k"}},
         15.0,
         ""},
        {"GET with an empty custom token",
         [](ApiManager& a) { a.Get(Url, nullptr, true, ContentNegotiation::Json, ""); },
         HttpMethod::Get,
         {{"Accept", "application/json"}},
         15.0,
         ""},
        {"POST with the defaults",
         [](ApiManager& a) { a.Post(Url, "{\"a\":1}", nullptr); },
         HttpMethod::Post,
         {{"Content-Type", "application/json"}, {"Accept", "application/json"}},
         15.0,
         "{\"a\":1}"},
        {"POST with its own kinds and time limit",
         [](ApiManager& a) {
             // The first kind describes the body and becomes Content-Type, the second the wanted
             // reply and becomes Accept: Csv gives text/csv, Hal gives application/hal+json. The 4
             // is the time limit in seconds.
             a.Post(Url, "x", nullptr, 4, true, ContentNegotiation::Csv, ContentNegotiation::Hal);
         },
         HttpMethod::Post,
         {{"Content-Type", "text/csv"}, {"Accept", "application/hal+json"}},
         4.0,
         "x"},
        {"PUT",
         [](ApiManager& a) {
             // No time limit is passed here, and the row expects the same 15 seconds as a plain
             // POST.
             a.Put(Url, "y", nullptr, true, ContentNegotiation::Yaml, ContentNegotiation::TextXml);
         },
         HttpMethod::Put,
         {{"Content-Type", "application/x-yaml"}, {"Accept", "text/xml"}},
         15.0,
         "y"},
        {"DELETE",
         [](ApiManager& a) { a.Delete(Url, nullptr, true, ContentNegotiation::ApplicationXml); },
         HttpMethod::Delete,
         {{"Accept", "application/xml"}},
         15.0,
         ""},
        {"texture, no time limit",
         [](ApiManager& a) { a.GetTexture(Url, nullptr, true, ContentNegotiation::Html); },
         HttpMethod::Get,
         {{"Accept", "text/html"}},
         std::nullopt,
         ""},
        {"content bundle, no time limit",
         [](ApiManager& a) { a.GetAssetBundle(Url, nullptr, true, ContentNegotiation::JsonApi); },
         HttpMethod::Get,
         {{"Accept", "application/vnd.api+json"}},
         std::nullopt,
         ""},
        {"audio, no time limit",
         [](ApiManager& a) { a.GetAudioClip(Url, nullptr); },
         HttpMethod::Get,
         {{"Accept", "application/json"}},
         std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        // The transport keeps the requests of earlier rows, so each row is measured as one more
        // than before.
        const std::size_t before = net.fake->Sent().size();
        c.send(api);
        // Stops the test when nothing was sent, since back() would then give the previous row's
        // request, or read an empty list in the first row.
        ASSERT_EQ(net.fake->Sent().size(), before + 1) << c.name;
        const FakeTransport::SentRequest& sent = net.fake->Sent().back();
        EXPECT_EQ(sent.method, c.method) << c.name;
        EXPECT_EQ(sent.url, Url) << c.name;
        // Comparing the whole list also catches an extra header, a repeated one or a changed
        // order.
        EXPECT_EQ(sent.headers.Items(), Join(c.headers, AppHeaders())) << c.name;
        EXPECT_EQ(sent.timeLimit, c.timeLimit) << c.name;
        EXPECT_EQ(sent.body, c.body) << c.name;
    }
}

TEST_F(ApiManagerTest, TheStoredTokenGoesOnlyToRequestsThatAskForItAndACustomTokenWins) {
    // The token stays with the component, so the five requests below differ only in what they ask
    // for.
    api.SetAccessToken("stored");
    api.Get(Url, nullptr);
    api.Get(Url, nullptr, false);
    api.Get(Url, nullptr, true, ContentNegotiation::Json, std::string("custom"));
    // The time limit stands before the token flag, so the default 15 has to be written out to
    // reach the flag.
    api.Post(Url, "", nullptr, 15, false);
    api.Delete(Url, nullptr);
    const auto& sent = net.fake->Sent();
    // Guards the fixed indexes 0 to 4 below.
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[0].headers.Get("Authorization"), "Bearer stored");
    EXPECT_FALSE(sent[1].headers.Has("Authorization"));
    EXPECT_EQ(sent[2].headers.Get("Authorization"), "Bearer custom");
    EXPECT_FALSE(sent[3].headers.Has("Authorization"));
    EXPECT_EQ(sent[4].headers.Get("Authorization"), "Bearer stored");
}

TEST_F(ApiManagerTest, AppHeadersWithoutAValueAreLeftOut) {
    // Empty settings take away only the API key; the version and the device identifier do not come
    // from them and must still be sent.
    Static::AppData::SetSettings({});
    api.Get(Url, nullptr);
    ASSERT_EQ(net.fake->Sent().size(), 1u);
    const auto& headers = net.fake->Sent()[0].headers;
    EXPECT_FALSE(headers.Has("X-API-KEY"));
    EXPECT_TRUE(headers.Has("X-APP-VERSION"));
    EXPECT_TRUE(headers.Has("X-DEVICE-UNIQUE-IDENTIFIER"));
}

TEST_F(ApiManagerTest, AnEmptyUrlSendsNothingAndNeverCallsBack) {
    int calls = 0;
    const auto count = [&](WebRequest&) { ++calls; };
    api.Get("", count);
    api.Post("", "body", count);
    api.Put("", "body", count);
    api.Delete("", count);
    api.GetTexture("", count);
    api.GetAssetBundle("", count);
    api.GetAudioClip("", count);
    // Callbacks come in later frames, so a count of 0 means something only after frames have
    // passed.
    net.Settle();
    EXPECT_TRUE(net.fake->Sent().empty());
    EXPECT_EQ(calls, 0);
}

TEST_F(ApiManagerTest, AGetIsDisposedOnceItsCallbackReturnsOtherRequestsAreKept) {
    net.Respond(Url, {.status = 200, .body = "[1]"});
    // The same address gets its own reply for POST, so the two requests can be told apart by
    // status and body.
    net.fake->Respond(HttpMethod::Post, Url, {.status = 201, .body = "{}"});
    std::shared_ptr<WebRequest> get, post;
    std::string seen;
    api.Get(Url, [&](WebRequest& r) {
        seen = r.GetText();
        // Holding a shared pointer keeps the request alive after the callback, so its state can
        // still be examined once the manager has finished with it.
        get = r.shared_from_this();
    });
    api.Post(Url, "{}", [&](WebRequest& r) { post = r.shared_from_this(); });
    net.Settle();
    ASSERT_TRUE(get && post);
    EXPECT_EQ(seen, "[1]") << "the body is readable inside the callback";
    EXPECT_TRUE(get->IsDisposed());
    // Disposal drops the body, so a GET callback has to copy what it needs, as seen does above.
    EXPECT_TRUE(get->GetText().empty());
    EXPECT_FALSE(post->IsDisposed());
    EXPECT_EQ(post->GetStatusCode(), 201);
}

TEST_F(ApiManagerTest, APostWithTheDefaultsTimesOutAfterFifteenSeconds) {
    // The reply never comes, so only the time limit can end this request.
    net.fake->Respond(HttpMethod::Post, Url, FakeTransport::Never());
    // Stays empty until the callback runs, which tells "not ended yet" apart from an error value.
    std::optional<NetworkError> error;
    api.Post(Url, "{}", [&](WebRequest& r) { error = r.GetNetworkError(); });
    net.harness.Advance(14.9);
    EXPECT_FALSE(error);
    // 14.9 + 0.2 = 15.1 seconds, just past the limit of 15, while the first step stopped just
    // short of it.
    net.harness.Advance(0.2);
    EXPECT_EQ(error, NetworkError::Timeout);
}

TEST_F(ApiManagerTest, FailuresReachTheCallbackThroughTheRequestWithNothingLogged) {
    net.Respond(Url, {.status = 500, .body = "oops"});
    bool httpError = false;
    // The error is read inside the callback, because a GET is disposed as soon as the callback
    // returns.
    api.Get(Url, [&](WebRequest& r) { httpError = r.IsHttpError() && !r.GetError().empty(); });
    net.Settle();
    EXPECT_TRUE(httpError);
    EXPECT_TRUE(net.harness.Log().Entries().empty());
}

} // namespace
