/*
 * Exercises the backend's routes through a real HTTP client: the API with its key, favourites
 * backups, analytics, stock, shop and store pages, and pictures. Most tests share a fixture that
 * starts a server of its own for each test, so nothing stored by one is seen by another. Tests
 * that read the log stop the server first, because only then is the log complete. Expected
 * catalogue values come from generating the sample catalogue again with the seed the server uses.
 * A last test sends mixed requests from several threads at once.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/server/AnalyticsStore.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "tests/backend/TestBackend.h"

using Backend::Testing::TestBackend;
using Backend::Testing::TestSettings;
using Engine::Json::JsonDocument;

namespace {

class ApiServices : public testing::Test {
protected:
    // Declared before the client, which is built from it: members are initialised in the order of
    // their declaration.
    TestBackend backend;
    httplib::Client client = backend.Client();
};

TEST_F(ApiServices, EveryApiRouteChecksTheKey) {
    struct Route {
        const char* method;
        const char* path;
    };
    // The last path has no route. It must still answer 401 without a key, so the key is checked
    // before the route is looked up.
    const Route routes[] = {{"GET", "/api/wines?itemsPerPage=1"},
                            {"GET", "/api/users/ABCDEFGH"},
                            {"POST", "/api/users"},
                            {"POST", "/api/analytics"},
                            {"GET", "/api/nothing-here"}};
    std::string upperKey = TestSettings().apiKey;
    // The cast matters because toupper is undefined for negative values other than EOF, and char
    // may be signed.
    for (auto& c : upperKey) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // No header, a wrong value, an empty one, the right key in capitals and the right key without
    // its first character. The last two show that the comparison respects case and covers the
    // whole key.
    const httplib::Headers wrongKeys[] = {{},
                                          {{"X-API-KEY", "wrong"}},
                                          {{"X-API-KEY", ""}},
                                          {{"X-API-KEY", upperKey}},
                                          {{"X-API-KEY", TestSettings().apiKey.substr(1)}}};
    for (const auto& route : routes) {
        for (const auto& headers : wrongKeys) {
            auto res = std::string(route.method) == "GET"
                           ? client.Get(route.path, headers)
                           : client.Post(route.path, headers, "{}", "application/json");
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 401) << route.method << ' ' << route.path;
        }
        auto res = std::string(route.method) == "GET"
                       ? client.Get(route.path, backend.ApiKey())
                       : client.Post(route.path, backend.ApiKey(), "{}", "application/json");
        ASSERT_TRUE(res);
        // Only the key check is at stake here. An unknown path or a body of {} may still be
        // refused with another status.
        EXPECT_NE(res->status, 401) << route.method << ' ' << route.path;
    }
}

TEST_F(ApiServices, FavouritesBackupRoundTrip) {
    // The data is an array of strings, each holding the JSON text of one favourite. An array of
    // numbers is refused further down.
    Engine::Json::JsonWriter body;
    body.BeginObject().Key("data").StringArray(
        {R"({"id":12,"ean":"3012345678901"})", R"({"id":7,"ean":"3"})"});
    body.EndObject();
    auto posted = client.Post("/api/users", backend.ApiKey(), body.Text(), "application/json");
    ASSERT_TRUE(posted);
    ASSERT_EQ(posted->status, 201) << posted->body;
    auto answer = JsonDocument::Parse(posted->body);
    auto code = answer["id"].GetString();
    EXPECT_EQ(code.size(), 8u);
    // The body comes back as one string, byte for byte the text that was posted.
    EXPECT_EQ(answer["data"].GetString(), body.Text());

    auto second = client.Post("/api/users", backend.ApiKey(), body.Text(), "application/json");
    // The same content posted twice gets a new code, so a code identifies a backup and not its
    // content.
    EXPECT_NE(JsonDocument::Parse(second->body)["id"].GetString(), code);

    // Backups are kept in the data folder, not in the server's memory.
    backend.Restart();
    // A restart binds to a free port again, so the fixture's client may point to the wrong one.
    auto restarted = backend.Client();
    auto fetched = restarted.Get(("/api/users/" + code).c_str(), backend.ApiKey());
    ASSERT_TRUE(fetched);
    EXPECT_EQ(fetched->status, 200);
    EXPECT_EQ(fetched->body, body.Text());

    EXPECT_EQ(restarted.Get("/api/users/NOSUCHCODE", backend.ApiKey())->status, 404);
    for (const char* bad : {"", "not json", "[]", R"({"data": "x"})", R"({"data": [1, 2]})"})
        EXPECT_EQ(restarted.Post("/api/users", backend.ApiKey(), bad, "application/json")->status, 400)
            << bad;
}

TEST_F(ApiServices, StoresAnalyticsEvents) {
    const char* event =
        R"({"deviceId":"9b2f0c1e-4d5a-4b6c-8d7e-0f1a2b3c4d5e","data":{"type":"AddToFav","ean":"3","add":true}})";
    auto res = client.Post("/api/analytics", backend.ApiKey(), event, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201);
    EXPECT_GT(JsonDocument::Parse(res->body)["id"].GetInt(), 0);
    const std::string id = R"("deviceId":"9b2f0c1e-4d5a-4b6c-8d7e-0f1a2b3c4d5e")";
    // Each row breaks one thing: the JSON itself, the device id, the kind of event, or the type or
    // presence of a field that kind requires. The last one has a URL of 10 << 20, or 10485760,
    // characters and must be refused for its size with 413, not 400.
    const std::pair<std::string, int> refused[] = {
        {"{", 400},
        {"not json at all", 400},
        {R"({"data":{}})", 400},
        {R"({"deviceId":"x","data":[]})", 400},
        {"{" + id + R"(,"data":{"type":"Unheard","ean":"3"}})", 400},
        {"{" + id + R"(,"data":{"ean":"3","add":true}})", 400},
        {"{" + id + R"(,"data":{"type":"AddToFav","ean":3,"add":true}})", 400},
        {"{" + id + R"(,"data":{"type":"AddToCart","ean":"3"}})", 400},
        {"{" + id + R"(,"data":{"type":"Orvelle","eans":["1",2]}})", 400},
        {"{" + id + R"(,"data":{"type":"ScreenSession","startDate":"x","ean":"3"}})", 400},
        {"{" + id + R"(,"data":{"type":"CartButton","cartUrl":")" + std::string(10 << 20, 'a') + R"("}})",
         413},
    };
    for (const auto& [bad, status] : refused) {
        auto answer = client.Post("/api/analytics", backend.ApiKey(), bad, "application/json");
        // Cut to 80 characters, or a failure would print the ten-megabyte body.
        ASSERT_TRUE(answer) << bad.substr(0, 80);
        EXPECT_EQ(answer->status, status) << bad.substr(0, 80);
    }
    EXPECT_EQ(client.Get("/api/wines?itemsPerPage=1", backend.ApiKey())->status, 200) << "still answering";
    // Reads the table straight from the data folder, since the aim is to see what was stored and
    // not what a route reports.
    Backend::ConnectionPool pool(Backend::BackendServer::DatabasePath(backend.DataDir()));
    EXPECT_EQ(Backend::AnalyticsStore(pool).All(), std::vector<std::string>{event}) << "nothing else stored";
}

TEST_F(ApiServices, StockServiceChecksItsTokenAndKnowsEveryBottle) {
    // The same seed gives the same catalogue as the server's, so eans and stocks can be compared
    // without asking the server for them.
    auto wines = Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed);
    httplib::Headers token = {{"X-AUTH-TOKEN", TestSettings().stockToken}};
    for (std::size_t i : {0u, 399u, 950u}) {
        auto res = client.Get(("/stock/" + wines[i].ean).c_str(), token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        // The fallback of -1 keeps a missing field from passing for a stock of 0.
        EXPECT_EQ(JsonDocument::Parse(res->body)["currentStock"].GetInt(-1), wines[i].currentStock);
    }
    EXPECT_EQ(client.Get(("/stock/" + wines[0].ean).c_str())->status, 401);
    EXPECT_EQ(client.Get(("/stock/" + wines[0].ean).c_str(), {{"X-AUTH-TOKEN", "guess"}})->status, 401);
    EXPECT_EQ(client.Get("/stock/1234567890123", token)->status, 404);
}

TEST_F(ApiServices, ProbePageCarriesTheMarkerEarly) {
    auto res = client.Get("/probe");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The marker has to lie entirely within the first 80 bytes, not just somewhere in the page.
    EXPECT_NE(res->body.substr(0, 80).find("schema.org/WebPage"), std::string::npos);
}

TEST_F(ApiServices, ShopPageListsTheCartInFrench) {
    auto wines = Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed);
    // The app appends the cart text escaped: braces, quotes and the colon percent-encoded in lower case.
    auto res = client.Get(("/shop/panier?cart=%7b%22" + wines[3].ean + "%22%3a2%7d").c_str());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("Votre panier"), std::string::npos);
    // The cart carries only the ean and the count, so the name shows that the page looked the wine
    // up in the catalogue.
    EXPECT_NE(res->body.find(wines[3].libelle), std::string::npos) << res->body;
    EXPECT_NE(res->body.find("<td>2</td>"), std::string::npos);
    EXPECT_NE(client.Get("/shop/panier?cart=")->body.find("Votre panier est vide"), std::string::npos);
    EXPECT_EQ(client.Get("/shop/")->status, 200);
    EXPECT_EQ(client.Get("/shop/12")->status, 200);
    EXPECT_EQ(client.Get("/shop/999999")->status, 404);
}

TEST_F(ApiServices, ShopPageRefusesCountsOutsideOneTo999) {
    auto wines = Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed);
    // Pastes both counts as raw JSON, which lets a case send a fraction, an exponent or a quoted
    // number. With 1 and 2 the text before escaping is an object giving the second wine 1 bottle
    // and the third wine 2.
    auto cart = [&](const std::string& a, const std::string& b) {
        return httplib::detail::encode_query_param("{\"" + wines[1].ean + "\":" + a + ",\"" + wines[2].ean +
                                                   "\":" + b + "}");
    };
    // The limit applies to each wine and not to the total: 999 and 999 pass and show 1998. One bad
    // count refuses the whole cart, even though the other is valid.
    struct Case {
        std::string a, b;
        int status;
        const char* shows;
    } cases[] = {
        {"999", "999", 200, "1998 bouteille(s)"},    {"1", "2", 200, "3 bouteille(s)"},
        {"2147483647", "1", 400, "Panier invalide"}, {"1000", "1", 400, "Panier invalide"},
        {"0", "1", 400, "Panier invalide"},          {"-1", "1", 400, "Panier invalide"},
        {"1.5", "1", 400, "Panier invalide"},        {"1e30", "1", 400, "Panier invalide"},
        {"\"3\"", "1", 400, "Panier invalide"},
    };
    for (const auto& c : cases) {
        auto res = client.Get(("/shop/panier?cart=" + cart(c.a, c.b)).c_str());
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.a;
        EXPECT_NE(res->body.find(c.shows), std::string::npos) << c.a << ": " << res->body;
        // Added as 32-bit integers, 2147483647 and 1 could wrap to a negative total. No page may
        // show a count that ends in -1.
        EXPECT_EQ(res->body.find("-1 "), std::string::npos) << c.a;
    }
}

TEST(ApiServicesLog, PathsAreLoggedWithTheirControlCharactersEscaped) {
    Backend::Testing::TestBackend backend;
    auto client = backend.Client();
    // The path decodes to a line feed, a NUL and an escape character. Written raw, the line feed
    // would make one request look like two log lines.
    ASSERT_TRUE(client.Get("/probe%0A[info] GET /forged 200%00%1b[31m"));
    backend.Stop();
    bool seen = false;
    for (const auto& entry : backend.Log().Entries()) {
        // The length is given because the set contains a NUL, where a plain literal would end.
        EXPECT_EQ(entry.message.find_first_of(std::string("\n\r\0\x1b", 4)), std::string::npos)
            << entry.message;
        // One entry holds the whole path, with each control character as a backslash, an x and two
        // hex digits, followed by the status.
        seen = seen || entry.message == "GET /probe\\x0A[info] GET /forged 200\\x00\\x1B[31m 404";
    }
    EXPECT_TRUE(seen);
}

TEST_F(ApiServices, StorePageNamesTheAppEscaped) {
    // Where a demo's update button leads: the app's store page, with the package id it asked for.
    auto res = client.Get("/apps/details?id=fr.zev21.companion%3Cb%3E");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The id decodes to a name with a b tag around nothing but its last part, so it must reach the
    // page as text and not as HTML.
    EXPECT_NE(res->body.find("fr.zev21.companion&lt;b&gt;"), std::string::npos) << res->body;
}

TEST_F(ApiServices, ServesABottlePicturePerWine) {
    auto res = client.Get("/media/wines/5.png");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    // The eight-byte signature that opens every PNG file.
    EXPECT_EQ(res->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The same wine gives the same bytes on each request, while its neighbour gets a different
    // picture.
    EXPECT_EQ(client.Get("/media/wines/5.png")->body, res->body);
    EXPECT_NE(client.Get("/media/wines/6.png")->body, res->body);
    EXPECT_EQ(client.Get("/media/wines/5000.png")->status, 404);
    EXPECT_EQ(client.Get("/media/headband.png")->status, 200);
}

// Sends each secret the way a client would, in a header or in a login body, then searches the log
// for all of them. A new secret in the settings needs both a request here and a place in the final
// list.
TEST_F(ApiServices, SecretsNeverReachTheLog) {
    auto settings = TestSettings();
    client.Get("/api/wines?itemsPerPage=1", backend.ApiKey());
    client.Get("/api/wines", {{"X-API-KEY", "a-wrong-key"}});
    client.Get("/stock/3000000000000", {{"X-AUTH-TOKEN", settings.stockToken}});
    client.Get("/store/AppUrl/stock");
    Engine::Json::JsonWriter login;
    login.BeginObject()
        .Key("username")
        .String(settings.recoUsername)
        .Key("password")
        .String(settings.recoPassword);
    login.EndObject();
    auto answer =
        JsonDocument::Parse(client.Post("/reco/login_check", login.Text(), "application/json")->body);
    // This secret is made by the server during the test, so it can only be taken from the answer.
    // An empty one would make the search for it meaningless.
    auto token = answer["token"].GetString();
    ASSERT_FALSE(token.empty());
    client.Get("/reco/api/wines/search-by-profil?answersstring=1-5-9-13-17-21&prix=0_8",
               {{"Authorization", "Bearer " + token}});
    backend.Stop();
    // Without this, a log that recorded nothing would pass the checks below.
    EXPECT_FALSE(backend.Log().Entries().empty());
    for (const auto& secret : {settings.apiKey, settings.stockToken, settings.recoPassword, token})
        EXPECT_FALSE(backend.Log().Contains(secret)) << "the log shows a secret";
}

} // namespace

namespace {

// Eight clients send 20 requests each. Since (c + i) % 4 picks the request, each client sends
// every kind five times, and clients at the same step differ, so reads and writes overlap.
TEST(ApiConcurrency, ParallelClientsReadAndWriteWithoutErrors) {
    TestBackend backend;
    // Atomic because all the threads add to it. Failures are counted and judged once, after the
    // threads have ended.
    std::atomic<int> failures{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 8; ++c) {
        // Takes c by value: the loop goes on changing its variable while the thread runs.
        clients.emplace_back([&, c] {
            auto client = backend.Client();
            for (int i = 0; i < 20; ++i) {
                auto send = [&]() -> httplib::Result {
                    switch ((c + i) % 4) {
                    case 0:
                        return client.Get("/api/wines?customSearch=chateau&itemsPerPage=800",
                                          backend.ApiKey());
                    case 1:
                        return client.Post("/api/users", backend.ApiKey(), R"({"data":[]})",
                                           "application/json");
                    case 2:
                        return client.Get(("/media/wines/" + std::to_string(1 + i) + ".png").c_str());
                    default:
                        // Each client keeps writing its own document, so its five writes leave
                        // one, and the eight clients leave eight.
                        return client.Put(("/store/load/doc" + std::to_string(c)).c_str(), R"({"n":1})",
                                          "application/json");
                    }
                };
                auto res = send();
                // A request that got no answer has no status to read, so that is tested first.
                if (!res || res->status >= 300) ++failures;
            }
        });
    }
    // Every thread must have ended before the counter and the stored documents are final.
    for (auto& thread : clients) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(JsonDocument::Parse(backend.Client().Get("/store/load")->body)["documents"].Size(), 8u);
}

} // namespace
