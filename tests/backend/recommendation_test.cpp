/*
 * Tests the wine recommendation service from login to ranked answer. A test logs in for a token,
 * searches with a set of questionnaire answers and a price range, and looks the recommended EANs
 * up in the catalogue API to check the wines themselves. The fixture holds the backend and one
 * client for the service; further clients are made for the catalogue lookups. The checks cover
 * access, refused queries, the shape and order of the answer, and whether opposite tastes get
 * fitting wines.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "tests/backend/TestBackend.h"

using Backend::Testing::TestBackend;
using Backend::Testing::TestSettings;
using Engine::Json::JsonDocument;

namespace {

class Recommendation : public testing::Test {
protected:
    // Gives the token, or nothing when the request fails or the status is not 200. The JSON writer
    // builds the body, so quotes in a name or password would be escaped.
    std::optional<std::string> Login(const std::string& username, const std::string& password) {
        Engine::Json::JsonWriter body;
        body.BeginObject().Key("username").String(username).Key("password").String(password).EndObject();
        auto res = client.Post("/reco/login_check", body.Text(), "application/json");
        if (!res || res->status != 200) return std::nullopt;
        return JsonDocument::Parse(res->body)["token"].GetString();
    }

    // The query goes into the address as it is, so the caller passes text already fit for a URL.
    httplib::Result Search(const std::string& query, const std::string& token) {
        return client.Get(("/reco/api/wines/search-by-profil?" + query).c_str(),
                          {{"Authorization", "Bearer " + token}, {"Accept", "application/ld+json"}});
    }

    // The first five wines recommended for `query`, as the catalogue describes them.
    std::vector<Engine::Json::JsonDocument> TopFive(const std::string& query, const std::string& token) {
        // Twelve wines are asked for, best first, and the loop keeps the first five. A failed
        // search gives an empty list, so callers check the size before looking at the wines.
        auto res = Search(query + "&groups[]=zev&nbItemsByPage=12&tri=recommandation_decroissant", token);
        std::vector<JsonDocument> wines;
        if (!res || res->status != 200) return wines;
        auto document = JsonDocument::Parse(res->body);
        auto catalogue = backend.Client();
        for (auto member : document["hydra:member"].Items()) {
            if (wines.size() == 5) break;
            auto ean = member["0"]["catalogs"][0]["reference"].GetString();
            // The catalogue answers with an array even for a single EAN, which is why the callers
            // read Root()[0].
            wines.push_back(JsonDocument::Parse(
                catalogue.Get(("/api/wines?ean[]=" + ean).c_str(), backend.ApiKey())->body));
        }
        return wines;
    }

    TestBackend backend;
    // Declared after the backend because it is made from it, and so destroyed before it.
    httplib::Client client = backend.Client();
};

TEST_F(Recommendation, LoginNeedsTheAccount) {
    EXPECT_FALSE(Login(TestSettings().recoUsername, "wrong"));
    EXPECT_FALSE(Login("someone@else.test", TestSettings().recoPassword));
    // A body that is not JSON gets the same 401 as a wrong password.
    EXPECT_EQ(client.Post("/reco/login_check", "not json", "application/json")->status, 401);
    auto token = Login(TestSettings().recoUsername, TestSettings().recoPassword);
    ASSERT_TRUE(token);
    EXPECT_FALSE(token->empty());
}

TEST_F(Recommendation, SearchNeedsAValidBearerToken) {
    const std::string query = "answersstring=1-6-11-16-17-22&prix=0_12&groups[]=zev&nbItemsByPage=12";
    EXPECT_EQ(client.Get(("/reco/api/wines/search-by-profil?" + query).c_str())->status, 401);
    EXPECT_EQ(Search(query, "forged")->status, 401);
    auto token = *Login(TestSettings().recoUsername, TestSettings().recoPassword);
    // The token is valid here, so the query itself must cause each 400. In turn: no answers, no
    // price, three answers where the accepted sets have six, an answer out of its place (1 comes
    // second, where the accepted sets have 5 to 8), and a price that is not a range.
    for (const char* bad :
         {"prix=0_12", "answersstring=1-6-11-16-17-22", "answersstring=1-6-11&prix=0_12",
          "answersstring=2-1-11-16-17-22&prix=0_12", "answersstring=1-6-11-16-17-22&prix=cheap"})
        EXPECT_EQ(Search(bad, token)->status, 400) << bad;
}

TEST_F(Recommendation, AnswersAJsonLdCollectionOfScoredFairWines) {
    auto token = *Login(TestSettings().recoUsername, TestSettings().recoPassword);
    const std::string query = "answersstring=1-6-11-16-17-22&prix=0_12&groups[]=zev&nbItemsByPage=12&tri="
                              "recommandation_decroissant";
    auto res = Search(query, token);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // Searching backwards from position 0 tests for a prefix, so parameters such as a charset may
    // follow the type.
    EXPECT_EQ(res->get_header_value("Content-Type").rfind("application/ld+json", 0), 0u);
    auto document = JsonDocument::Parse(res->body);
    auto members = document["hydra:member"];
    ASSERT_EQ(members.Size(), 12u);
    // Starts at the highest score allowed, then carries the last one seen: 0.9 followed by 0.7
    // passes, 0.7 followed by 0.8 fails.
    double previous = 1.0;
    auto client2 = backend.Client();
    for (auto member : members.Items()) {
        auto score = std::strtod(member["winegenderreco"].GetStringView().data(), nullptr);
        EXPECT_TRUE(member["winegenderreco"].IsString());
        EXPECT_GE(score, 0.05);
        EXPECT_LE(score, previous);
        previous = score;
        auto ean = member["0"]["catalogs"][0]["reference"].GetString();
        auto wine =
            JsonDocument::Parse(client2.Get(("/api/wines?ean[]=" + ean).c_str(), backend.ApiKey())->body);
        // Looks for the fair's code inside the field, which may hold more than that.
        EXPECT_NE(wine.Root()[0]["idVantor"].GetStringView().find("ZEV21"), std::string::npos);
        // The upper end of the price range in the query, prix=0_12.
        EXPECT_LE(wine.Root()[0]["prixVente"].GetDouble(), 12.0);
    }
    // The app rewrites every "0" to "item" before reading; nothing else in the answer may be the text "0".
    std::string rewritten = res->body;
    // The quotes are part of the search, so a number 0 or a text such as "10" is left alone. After
    // the rewrite the wine must be found under "item".
    for (auto at = rewritten.find("\"0\""); at != std::string::npos; at = rewritten.find("\"0\"", at))
        rewritten.replace(at, 3, "\"item\"");
    EXPECT_EQ(JsonDocument::Parse(rewritten)["hydra:member"][0]["item"]["catalogs"].Size(), 1u);

    // The same query has to give the same bytes again, and another set of answers a different
    // body.
    EXPECT_EQ(Search(query, token)->body, res->body);
    EXPECT_NE(Search("answersstring=4-8-12-16-20-24&prix=0_999&nbItemsByPage=12", token)->body, res->body);
}

TEST_F(Recommendation, FreshAndBoldAnswerSetsGiveTheirOwnTopFive) {
    auto token = *Login(TestSettings().recoUsername, TestSettings().recoPassword);
    // Light coffee, no taste for intense or oaky flavours, a love of freshness, red fruit and flowers, under
    // 8 euros: whites, rosés and light reds, all cheap.
    auto fresh = TopFive("answersstring=1-5-9-16-20-24&prix=0_8", token);
    // Strong coffee, intense and oaky flavours, no freshness, fruit or flowers, any price: reds with body.
    auto bold = TopFive("answersstring=4-8-12-13-17-21&prix=0_999", token);
    // Needed before the loops, which would check nothing if a search had failed and returned no
    // wines.
    ASSERT_EQ(fresh.size(), 5u);
    ASSERT_EQ(bold.size(), 5u);
    for (const auto& document : fresh) {
        auto wine = document.Root()[0];
        const auto colour = wine["couleur"].GetString();
        // Whites and rosés pass whatever their body; a red passes with a noteStructure of 2 at
        // most.
        EXPECT_TRUE(colour != "Rouge" || wine["noteStructure"].GetInt() <= 2)
            << wine["libelle"].GetString() << " (" << colour << ", body " << wine["noteStructure"].GetInt()
            << ")";
        EXPECT_LE(wine["prixVente"].GetDouble(), 8.0) << wine["libelle"].GetString();
    }
    for (const auto& document : bold) {
        auto wine = document.Root()[0];
        EXPECT_EQ(wine["couleur"].GetString(), "Rouge") << wine["libelle"].GetString();
        // The bold set asks for the other end of the scale: 4 or more, against at most 2 for a red
        // in the fresh set.
        EXPECT_GE(wine["noteStructure"].GetInt(), 4) << wine["libelle"].GetString();
    }
}

} // namespace
