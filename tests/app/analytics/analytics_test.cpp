/*
 * Checks what the analytics code posts by running it in a catalogue scene over a fake transport
 * and reading back the requests that transport recorded. The base fixture answers the events
 * address with 201, and Events picks the requests to that address out of the record. A test
 * triggers an event, lets the scene settle and then parses the recorded body. The shop tests build
 * on the same fixture and also collect the addresses handed to their callback.
 */
#include "app/analytics/AnalyticsHelper.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "engine/core/Guid.h"
#include "engine/json/JsonDocument.h"
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/FrenchCulture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

using Engine::Json::JsonDocument;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Engine::Strings::DateTime;
using Managers::AnalyticsManager;

const std::string EventUrl = std::string(Testing::CatalogueFixture::ApiBaseUrl) + "analytics";
const std::string CartDocumentUrl = std::string(Testing::CatalogueFixture::StoreUrl) + "AppUrl/cart";

// Members are built in order, so the scene exists before the French culture is set and outlives
// it; the constructor body then needs the scene's transport to register the answer.
struct AnalyticsTest : ::testing::Test {
    Testing::CatalogueScene app;
    Testing::FrenchCulture french;

    AnalyticsTest() { RespondToEvents({.status = 201, .body = R"({"id": 1})"}); }
    // A test may call this again to swap the default 201 for another answer, as the failed
    // hand-over does with 503.
    void RespondToEvents(FakeTransport::Response response) {
        app.fake->Respond(HttpMethod::Post, EventUrl, std::move(response));
    }

    // Returns copies in the order of the transport's record, so a list taken earlier does not
    // change when more requests are sent.
    std::vector<FakeTransport::SentRequest> Events() const {
        std::vector<FakeTransport::SentRequest> events;
        for (const auto& sent : app.fake->Sent())
            if (sent.url == EventUrl) events.push_back(sent);
        return events;
    }
    // The keys of an object in the order they come.
    static std::vector<std::string> Keys(const Engine::Json::JsonValue& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.Members()) keys.emplace_back(key);
        return keys;
    }
};

// Each row holds the call that sends an event, the keys its data must have and a check of the
// values. The rows run in turn within a single scene, so requests add up and each row is measured
// against the count before it.
TEST_F(AnalyticsTest, EveryEventKindPostsItsBody) {
    const DateTime opened{2026, 12, 24, 9, 5, 7}, closed{2026, 12, 24, 9, 6, 30};
    struct Case {
        const char* name;
        std::function<void(AnalyticsManager&)> send;
        std::vector<std::string> keys;
        std::function<void(const Engine::Json::JsonValue&)> check;
    };
    const std::vector<Case> cases{
        {"favourite added",
         [](auto& a) { a.OnAddFavorite("3760000000017"); },
         {"type", "ean", "add"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "AddToFav");
             EXPECT_EQ(d["ean"].GetString(), "3760000000017");
             EXPECT_TRUE(d["add"].IsBool() && d["add"].GetBool());
         }},
        {"favourite removed",
         [](auto& a) { a.OnRemoveFavorite("3760000000017"); },
         {"type", "ean", "add"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "AddToFav");
             EXPECT_TRUE(d["add"].IsBool() && !d["add"].GetBool(true));
         }},
        {"put in the cart",
         [](auto& a) { a.OnAddToCart("3760000000024"); },
         {"type", "ean", "add"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "AddToCart");
             EXPECT_EQ(d["ean"].GetString(), "3760000000024");
             EXPECT_TRUE(d["add"].GetBool());
         }},
        {"taken out of the cart",
         [](auto& a) { a.OnRemoveFromCart("3760000000024"); },
         {"type", "ean", "add"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "AddToCart");
             // Passing true as the fallback keeps an absent field from being taken for a real
             // false.
             EXPECT_FALSE(d["add"].GetBool(true));
         }},
        {"video",
         [](auto& a) { a.OnVideoPlaying("3760000000031"); },
         {"type", "ean"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "Video");
             EXPECT_EQ(d["ean"].GetString(), "3760000000031");
         }},
        {"page scanned",
         [](auto& a) { a.OnPageScanned("national-p07"); },
         {"type", "imageTargetName"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "ScanSession");
             EXPECT_EQ(d["imageTargetName"].GetString(), "national-p07");
         }},
        {"label recognised",
         [](auto& a) { a.OnWineLabelReco("3760000000048"); },
         {"type", "imageTargetName"},
         [](const auto& d) {
             // A recognised label shares the ScanSession type with a scanned page, and its code
             // travels as imageTargetName rather than as ean.
             EXPECT_EQ(d["type"].GetString(), "ScanSession");
             EXPECT_EQ(d["imageTargetName"].GetString(), "3760000000048");
         }},
        {"sheet closed",
         [&](auto& a) { a.OnCloseProductScreen(opened, closed, "3760000000055"); },
         {"type", "startDate", "endDate", "ean"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "ScreenSession");
             // The day comes before the month and single digits are padded: 9:05:07 on 24 December
             // 2026 reads 24/12/2026 09:05:07.
             EXPECT_EQ(d["startDate"].GetString(), "24/12/2026 09:05:07");
             EXPECT_EQ(d["endDate"].GetString(), "24/12/2026 09:06:30");
             EXPECT_EQ(d["ean"].GetString(), "3760000000055");
         }},
        {"recommendations",
         [](auto& a) {
             a.OnOrvelleResponse({"3760000000062", "3760000000079"});
         },
         {"type", "eans"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "Orvelle");
             // A wrong size leaves the lambda here, so the two reads below only run on an array of
             // two.
             ASSERT_EQ(d["eans"].Size(), 2u);
             EXPECT_EQ(d["eans"][0].GetString(), "3760000000062");
             EXPECT_EQ(d["eans"][1].GetString(), "3760000000079");
         }},
        {"no recommendation",
         [](auto& a) { a.OnOrvelleResponse({}); },
         {"type", "eans"},
         [](const auto& d) { EXPECT_TRUE(d["eans"].IsArray() && d["eans"].Size() == 0); }},
        {"shop hand-over",
         [](auto& a) { a.PostCartButtonAnalytics("https://shop.test/panier?c=%7b%7d", {}); },
         {"type", "cartUrl"},
         [](const auto& d) {
             EXPECT_EQ(d["type"].GetString(), "CartButton");
             // The address goes in already escaped and must arrive unchanged, with %7b%7d not
             // escaped a second time.
             EXPECT_EQ(d["cartUrl"].GetString(), "https://shop.test/panier?c=%7b%7d");
         }},
    };
    // Filled by the first row and compared in the others, so the id has to hold through the whole
    // table.
    std::string deviceId;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = Events().size();
        c.send(*app.analytics);
        app.Settle();
        const auto events = Events();
        // A fatal check, because events.back() below needs at least one event.
        ASSERT_EQ(events.size(), before + 1) << "one post per event";
        const auto& sent = events.back();
        EXPECT_EQ(sent.method, HttpMethod::Post);
        EXPECT_EQ(sent.timeLimit, AnalyticsManager::TimeLimit);
        const auto body = JsonDocument::Parse(sent.body);
        ASSERT_TRUE(body.Ok()) << sent.body;
        // The comparison covers order as well as names, so a body with the same keys in another
        // order fails.
        EXPECT_EQ(Keys(body.Root()), (std::vector<std::string>{"deviceId", "data"}));
        EXPECT_EQ(Keys(body["data"]), c.keys);
        c.check(body["data"]);
        if (deviceId.empty()) deviceId = body["deviceId"].GetString();
        EXPECT_EQ(body["deviceId"].GetString(), deviceId) << "one device id for every event";
    }
    EXPECT_TRUE(Engine::Guid::IsText(deviceId)) << deviceId;
    EXPECT_NE(deviceId, app.deviceId) << "unrelated to the platform's identifier";
    // The id sent has to be the one kept in the preferences, since that is where a later run finds
    // it again.
    EXPECT_EQ(Engine::Preferences::Current().GetString(Analytics::AnalyticsHelper::DeviceIdPrefsKey),
              deviceId);
}

TEST_F(AnalyticsTest, TextOutsideAsciiIsSentAsQuestionMarks) {
    app.analytics->OnPageScanned("Côte-Rôtie 🍷 p1");
    app.Settle();
    ASSERT_EQ(Events().size(), 1u);
    // Replacement goes by character and not by byte: in UTF-8 the ô takes two bytes and the wine
    // glass four, yet each becomes a single question mark.
    EXPECT_EQ(JsonDocument::Parse(Events()[0].body)["data"]["imageTargetName"].GetString(),
              "C?te-R?tie ? p1");
}

TEST_F(AnalyticsTest, TheDeviceIdIsMadeOnceAndKeptAcrossARestart) {
    const auto file = app.folder.Path() / "prefs.db";
    std::string first;
    {
        auto opened = Engine::SqlitePreferences::Open(file);
        ASSERT_TRUE(opened);
        app.harness.GetRuntime().SetService<Engine::Preferences>(std::move(opened).Value());
        first = Analytics::AnalyticsHelper::GetDeviceID();
        EXPECT_EQ(Analytics::AnalyticsHelper::GetDeviceID(), first);
    }
    // A memory store takes the database's place as the service before the file is opened again, so
    // the second opening models a new start of the app.
    app.harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    auto reopened = Engine::SqlitePreferences::Open(file);
    ASSERT_TRUE(reopened);
    app.harness.GetRuntime().SetService<Engine::Preferences>(std::move(reopened).Value());
    EXPECT_EQ(Analytics::AnalyticsHelper::GetDeviceID(), first);
    EXPECT_TRUE(Engine::Guid::IsText(first));
    // Two fresh ids must differ; otherwise the equality above could come from a generator that
    // repeats itself instead of from the stored id.
    EXPECT_NE(Engine::Guid::NewText(), Engine::Guid::NewText());
}

// An unreachable server, an error status and a missing answer must all end alike: a single
// request, an error in the log and the popup. Even the 500, where a server did answer, counts as a
// lost connection here.
TEST(AnalyticsFailureTest, AFailedPostIsLoggedReportedAndNeverRetried) {
    const std::pair<const char*, FakeTransport::Response> failures[] = {
        {"no server", FakeTransport::Failure(Engine::Net::NetworkError::NoConnection)},
        {"server error", {.status = 500, .body = "oops"}},
        {"slow server", FakeTransport::Never()},
    };
    for (const auto& [name, failure] : failures) {
        SCOPED_TRACE(name);
        // A new scene for each case starts with its own request record, log and popup, so the
        // checks cannot be met by what an earlier case left behind.
        Testing::CatalogueScene app;
        app.fake->Respond(HttpMethod::Post, EventUrl, failure);
        // A lambda rather than a value, so the requests are counted anew at each check.
        const auto posts = [&] {
            return std::count_if(app.fake->Sent().begin(), app.fake->Sent().end(),
                                 [](const auto& sent) { return sent.url == EventUrl; });
        };
        app.analytics->OnAddFavorite("3760000000017");
        // No frame has been advanced since the call, so a request queued for later would show up
        // here as a count of 0.
        EXPECT_EQ(posts(), 1) << "sent at once, on the caller's frame";
        // Going just past the limit makes the request that never gets an answer time out; the
        // settling after it leaves room for a retry, which must not come.
        app.harness.Advance(AnalyticsManager::TimeLimit + 1);
        app.Settle(10);
        EXPECT_EQ(posts(), 1) << "never sent again";
        EXPECT_GT(app.harness.Log().Count(Engine::LogLevel::Error), 0) << "the failure is logged";
        EXPECT_TRUE(app.noConnectionPopup->IsDisplay()) << "the lost connection is reported";
    }
}

// Adds the walk to the shop: HandOver runs the cart button's routine with a cart given as JSON
// text and gathers the addresses it calls back with.
struct ShopHandOverTest : AnalyticsTest {
    std::vector<std::string> calledBack;

    void HandOver(const std::string& cart) {
        // The callback writes to a member of the fixture and not to a local, so it stays valid if
        // the routine outlasts this function.
        app.analytics->StartRoutine(app.analytics->OnCartShopButtonClickRoutine(
            cart, [&](const std::string& url) { calledBack.push_back(url); }));
        // The routine has an address to fetch and an event to post, so the scene is settled before
        // a test looks at the results.
        app.Settle(10);
    }
};

TEST_F(ShopHandOverTest, TheShopAddressIsTheRootFollowedByTheEscapedCart) {
    // The root comes from the androidurl field of the cart document, so this answer must be in
    // place before the hand-over reads it.
    app.Respond(CartDocumentUrl,
                {.body = R"({"id": "cart", "fields": {"androidurl": "https://shop.test/panier?c="}})"});
    HandOver(R"({"3760000000017":2})");
    // The cart {"3760000000017":2} is escaped with lower-case hex: the braces become %7b and %7d,
    // the quotes %22 and the colon %3a, while the digits stay as they are.
    const std::string url = "https://shop.test/panier?c=%7b%223760000000017%22%3a2%7d";
    // Comparing the whole list also proves that the callback ran exactly once.
    EXPECT_EQ(calledBack, std::vector<std::string>{url});
    ASSERT_EQ(Events().size(), 1u);
    EXPECT_EQ(JsonDocument::Parse(Events()[0].body)["data"]["cartUrl"].GetString(), url);
}

TEST_F(ShopHandOverTest, AFailedEventStillSendsTheUserToTheShop) {
    app.Respond(CartDocumentUrl,
                {.body = R"({"id": "cart", "fields": {"androidurl": "https://shop.test/?c="}})"});
    RespondToEvents({.status = 503});
    HandOver("{}");
    // An empty cart is escaped and appended like a full one, so {} becomes %7b%7d after the root.
    EXPECT_EQ(calledBack, std::vector<std::string>{"https://shop.test/?c=%7b%7d"});
}

// The address can be empty, absent from the fields, lost with its document or out of reach with
// the store; in each case the routine must stop before both the event and the callback.
TEST_F(ShopHandOverTest, WithoutAShopAddressNothingIsSentNorCalledBack) {
    const std::pair<const char*, FakeTransport::Response> documents[] = {
        {"empty address", {.body = R"({"id": "cart", "fields": {"androidurl": ""}})"}},
        {"no such field", {.body = R"({"id": "cart", "fields": {}})"}},
        {"no document", {.status = 404, .body = R"({"error": "not found"})"}},
        {"no store", FakeTransport::Failure(Engine::Net::NetworkError::NoConnection)},
    };
    // The cases share one scene and one calledBack list, which works because each must leave both
    // without an entry; a failure in one would also show in those after it.
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        app.Respond(CartDocumentUrl, document);
        HandOver("{}");
        EXPECT_TRUE(calledBack.empty());
        EXPECT_TRUE(Events().empty());
    }
}

} // namespace
