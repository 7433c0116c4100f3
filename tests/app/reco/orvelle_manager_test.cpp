/*
 * Tests the wine recommendation exchange, from quiz answers to stored ratings. The plain tests
 * feed fixed values to the address builder, the score and JSON-LD parsing and the preferences. The
 * Exchange struct puts the manager into a scene with a scripted transport and counts the
 * saved-result event; its tests follow the path from login through search to storage, event and
 * callback. Start has to run first because it supplies the service's address, and the login and
 * search replies must be scripted before Answer runs. A test that wants just its own requests
 * notes the length of the request log beforehand.
 */
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/core/Static/AppData.h"
#include "app/reco/Managers/OrvelleManager.h"
#include "app/reco/Orvelle/Entities/RawData.h"
#include "app/reco/Orvelle/OrvelleHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/SqlitePreferences.h"
#include "tests/support/app/CatalogueScene.h"

#include "engine/json/JsonDocument.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Engine::Net::NetworkError;
using Managers::OrvelleManager;
using Orvelle::OrvelleHelper;
using Orvelle::Entities::OrvelleReco;
using Orvelle::Entities::RawData;

// The same address is written into the default document of Start, and Login and SearchUrl extend
// it, so a change here has to be made there too.
constexpr const char* Base = "http://reco.test/reco";
constexpr const char* Login = "http://reco.test/reco/login_check";
// Six taste answers, then the price answer. Question k, counted from 0, is coded as 4k + 1 +
// answer, so 0, 1, 2, 3, 0, 1 become 1-6-11-16-17-22, and price answer 2 becomes 0_12. SearchUrl
// spells out that result, so the two have to change together or the search finds no scripted
// reply.
constexpr OrvelleManager::Answers Answers{0, 1, 2, 3, 0, 1, 2};
const std::string AnalyticsUrl = std::string(Testing::CatalogueFixture::ApiBaseUrl) + "analytics";
const std::string SearchUrl =
    std::string(Base) + "/api/wines/search-by-profil?answersstring=1-6-11-16-17-22&prix=0_12&groups[]=zev&"
                        "nbItemsByPage=12&tri=recommandation_decroissant";

// A collection as the service writes it: each member's wine under "0", its score beside it.
std::string Collection(const std::vector<std::pair<std::string, std::string>>& members) {
    // The texts go into the JSON unescaped, so references and scores must not contain quotes or
    // backslashes. The score is written as a JSON string, not as a number.
    std::string body = R"({"@context": "/contexts/Wine", "@type": "hydra:Collection", "hydra:member": [)";
    for (std::size_t i = 0; i < members.size(); ++i) {
        // The comma goes before each member but the first, so an empty list gives a valid empty
        // array with a total of 0.
        if (i > 0) body += ',';
        body += R"({"0": {"@type": "Wine", "catalogs": [{"groupe": "zev", "reference": ")" +
                members[i].first + R"("}]}, "winegenderreco": ")" + members[i].second + "\"}";
    }
    return body + "], \"hydra:totalItems\": " + std::to_string(members.size()) + "}";
}

// Covers the lowest and highest answers, a mixed row and values just outside the range. In the
// mixed row 3, 2, 1, 0, 3, 2 becomes 4-7-10-13-20-23. One answer out of range, whether taste or
// price, is enough to lose the whole address.
TEST(OrvelleAnswers, TheSearchAddressCodesEveryAnswerAndThePriceBand) {
    struct Case {
        OrvelleManager::Answers answers;
        const char* query; // empty: no address
    } cases[] = {
        {{0, 1, 2, 3, 0, 1, 2}, "answersstring=1-6-11-16-17-22&prix=0_12"},
        {{0, 0, 0, 0, 0, 0, 0}, "answersstring=1-5-9-13-17-21&prix=0_8"},
        {{3, 3, 3, 3, 3, 3, 3}, "answersstring=4-8-12-16-20-24&prix=0_999"},
        {{3, 2, 1, 0, 3, 2, 1}, "answersstring=4-7-10-13-20-23&prix=0_15"},
        {{0, 0, 0, 0, 0, 0, -1}, ""},
        {{-1, 0, 0, 0, 0, 0, 0}, ""},
        {{0, 0, 4, 0, 0, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        const std::string url = OrvelleManager::GetUrl(c.answers);
        // An empty query marks a row that expects no address, so the comparison with the full
        // address is skipped for it.
        if (*c.query == 0) {
            EXPECT_EQ(url, "") << "an answer outside 0..3 gives no address";
            continue;
        }
        EXPECT_EQ(url, std::string("/api/wines/search-by-profil?") + c.query +
                           "&groups[]=zev&nbItemsByPage=12&tri=recommandation_decroissant");
    }
}

// Changes one answer at a time, leaving the other six at 0, so a wrong offset shows up in the one
// code that should have moved, and a code that moved without reason is caught as well.
TEST(OrvelleAnswers, EachAnswerOfEachQuestionHasItsOwnIdentifierAndEachPriceAnswerItsBand) {
    // Indexed by the price answer. The limits do not rise with the index: answer 1 is the band up
    // to 15 and answer 2 the band up to 12.
    const char* bands[] = {"0_8", "0_15", "0_12", "0_999"};
    std::set<std::string> ids;
    for (int question = 0; question < 7; ++question)
        for (int answer = 0; answer < 4; ++answer) {
            OrvelleManager::Answers answers{};
            answers[static_cast<std::size_t>(question)] = answer;
            const std::string url = OrvelleManager::GetUrl(answers);
            // 14 is the length of "answersstring=", so the codes start right after the equals
            // sign; the 6 used for the band is likewise the length of "&prix=".
            const auto start = url.find("answersstring=") + 14;
            const std::string codes = url.substr(start, url.find("&prix=") - start);
            const std::string band =
                url.substr(url.find("&prix=") + 6, url.find("&groups") - url.find("&prix=") - 6);
            std::vector<std::string> parts;
            // The condition allows at to equal the size, so an empty last part would still be
            // collected and the count below would notice it.
            for (std::size_t at = 0, next; at <= codes.size(); at = next + 1) {
                // The last code has no dash after it, and find then returns npos. Without the cap
                // at the size, next + 1 would wrap to 0 and the loop would start over.
                next = std::min(codes.find('-', at), codes.size());
                parts.push_back(codes.substr(at, next - at));
            }
            // Has to stop the test here, since the loop below indexes six parts.
            ASSERT_EQ(parts.size(), 6u) << url;
            // The base code of question k is 4k + 1, and the answer is added just for the question
            // being varied. Question 6 is the price, matches no k, and so leaves all six codes at
            // their base: 1, 5, 9, 13, 17, 21.
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(parts[static_cast<std::size_t>(k)],
                          std::to_string(4 * k + 1 + (k == question ? answer : 0)))
                    << "question " << question << ", answer " << answer;
            EXPECT_EQ(band, bands[question == 6 ? answer : 0]);
            // The set drops duplicates, so a total of 24 proves that no two taste answers share a
            // code. Price answers are left out because they have bands instead.
            if (question < 6) ids.insert(parts[static_cast<std::size_t>(question)]);
        }
    EXPECT_EQ(ids.size(), 24u) << "24 taste answers, 24 identifiers";
}

TEST(OrvelleAnswers, AScoreIsRatedOutOfFiveToTheNearestHalfEven) {
    const std::pair<const char*, int> cases[] = {
        {"0.93", 5},  {"0.5", 2}, {"0.7", 4},  {"0.3", 2},    {"0.1", 0},   {"0", 0},
        {"0.00", 0},  {"1", 5},   {"0.99", 5}, {" 0.65 ", 3}, {"0.61", 3},  {"1e-1", 0},
        {"-0.5", -2}, {"", 0},    {"abc", 0},  {"0,93", 0},   {"0.9.3", 0},
    };
    for (const auto& [text, rating] : cases)
        EXPECT_EQ(RawData::ParseScore(text), rating) << '"' << text << '"';
}

// Just the exact keys "0" and "hydra:member" are renamed, to "item" and "member". The cases show
// what must stay as it is: the same texts as values or array entries, inside a string with escaped
// quotes, or as part of a longer key. Spacing before the colon survives, and a key whose closing
// quote is missing is left alone.
TEST(OrvelleAnswers, TheRewriteRenamesKeysAndLeavesValuesAlone) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"hydra:member": [{"0": {"a": 1}, "winegenderreco": "0"}]})",
         R"({"member": [{"item": {"a": 1}, "winegenderreco": "0"}]})"},
        {R"({"hydra:member":[{"0" :{"reference":"0"}}]})", R"({"member":[{"item" :{"reference":"0"}}]})"},
        {R"({"text": "\"0\": hydra:member", "list": ["0", "hydra:member"]})",
         R"({"text": "\"0\": hydra:member", "list": ["0", "hydra:member"]})"},
        {R"({"00": 1, "x0": 2, "hydra:members": 3})", R"({"00": 1, "x0": 2, "hydra:members": 3})"},
        {R"({"0": "unterminated)", R"({"item": "unterminated)"},
        {R"({"hydra:member)", R"({"hydra:member)"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(OrvelleHelper::ParseJsonLd(in), out) << in;
}

TEST(OrvelleAnswers, ParsingKeepsTheServicesOrderAndSkipsMembersWithoutAnEan) {
    Testing::Harness harness;
    // The first member has two catalogue entries, and the expected result takes the reference of
    // the first one. The second and third have an empty and an absent catalogue list, which are
    // both skipped. The score "0" belongs to a valid wine and must not be taken for a missing one.
    const std::string body =
        R"({"hydra:member": [{"0": {"catalogs": [{"reference": "3000000000011"}, {"reference": "9"}]},
                              "winegenderreco": "0.93"},
                             {"0": {"catalogs": []}, "winegenderreco": "0.9"},
                             {"0": {}, "winegenderreco": "0.9"},
                             {"0": {"catalogs": [{"reference": "3000000000028"}]}, "winegenderreco": "0"},
                             {"0": {"catalogs": [{"reference": "3000000000035"}]}, "winegenderreco": "0.5"}]})";
    const auto recos = OrvelleHelper::ParseResponse(body);
    ASSERT_TRUE(recos);
    EXPECT_EQ(*recos,
              (std::vector<OrvelleReco>{{"3000000000011", 5}, {"3000000000028", 0}, {"3000000000035", 2}}));
    EXPECT_TRUE(harness.Log().Contains("Orvelle reco: 3000000000011"));
    EXPECT_TRUE(harness.Log().Contains("Orvelle reco without any EAN skipped"));
    EXPECT_TRUE(harness.Log().Contains("Received 3 orvelle recos"));
}

TEST(OrvelleAnswers, AnAnswerThatIsNoCollectionGivesNothingAndAnEmptyOneAnEmptyList) {
    Testing::Harness harness;
    // Besides text that is no JSON, this covers valid JSON of the wrong shape: a bare array, an
    // object without members, and members given as an object instead of an array.
    for (const char* body : {"", "<html>Service unavailable</html>", "[1, 2]", R"({"hydra:totalItems": 0})",
                             R"({"hydra:member": {"0": {}}})"})
        EXPECT_FALSE(OrvelleHelper::ParseResponse(body)) << body;
    EXPECT_TRUE(harness.Log().Contains("Orvelle answer is not a JSON-LD collection"));
    // An empty collection is a successful answer, so the optional holds a value and the list
    // inside it is empty. Callers rely on that difference to tell "no wines" from "failed".
    const auto empty = OrvelleHelper::ParseResponse(Collection({}));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    std::vector<std::pair<std::string, std::string>> many;
    // The reference grows with i, so the last one ends in 9999 and shows that nothing was dropped
    // or reordered on the way. Each score of 0.42 gives 2.1 and so a rating of 2.
    for (int i = 0; i < 10000; ++i) many.emplace_back(std::to_string(3000000000000 + i), "0.42");
    const auto large = OrvelleHelper::ParseResponse(Collection(many));
    ASSERT_TRUE(large);
    ASSERT_EQ(large->size(), 10000u);
    EXPECT_EQ(large->back(), (OrvelleReco{"3000000009999", 2}));
}

// The folder is declared outside the inner block so that the database file outlives the first
// harness. The second harness opens the same file and must find what the first one saved.
TEST(OrvelleAnswers, TheStoredResultReadsBackAfterARestart) {
    Testing::TempFolder folder;
    const std::vector<OrvelleReco> recos{{"3000000000011", 5}, {"3000000000028", 0}};
    {
        Testing::Harness harness;
        harness.GetRuntime().SetService<Engine::Preferences>(
            std::shared_ptr(std::move(Engine::SqlitePreferences::Open(folder / "prefs.db")).Value()));
        // With nothing stored yet, the survey counts as not taken and there is no result, which
        // rules out a leftover from another test.
        EXPECT_FALSE(OrvelleManager::IsOrvelleSurveyTaken());
        EXPECT_FALSE(OrvelleManager::PersonalizedResult());
        OrvelleManager::SavePersonalizedResult(recos);
        EXPECT_EQ(Engine::Preferences::Current().GetString("orvelle"),
                  R"({"recos":[{"ean":"3000000000011","rating":5},{"ean":"3000000000028","rating":0}]})");
    }
    Testing::Harness harness;
    harness.GetRuntime().SetService<Engine::Preferences>(
        std::shared_ptr(std::move(Engine::SqlitePreferences::Open(folder / "prefs.db")).Value()));
    ASSERT_TRUE(OrvelleManager::IsOrvelleSurveyTaken());
    const auto result = OrvelleManager::PersonalizedResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->recos, recos);
    EXPECT_EQ(result->Eans(), (std::vector<std::string>{"3000000000011", "3000000000028"}));
    // A wine rated 0 and a wine that is not in the result give different answers: 0 for the first,
    // no value for the second.
    EXPECT_EQ(result->FindRatingByEan("3000000000028"), 0);
    EXPECT_EQ(result->FindRatingByEan("3000000000035"), std::nullopt);
}

// The exchange against a scripted service, in the main scene of the catalogue.
struct Exchange {
    Testing::CatalogueScene app;
    // Number of times the manager has announced a saved result; stays 0 when an exchange fails.
    int saved = 0;

    Exchange() {
        Static::AppSettings settings = Static::AppData::Settings();
        settings.OrvelleUsername = "quiz@zev21.test";
        // The quote inside the password is deliberate input: the login test expects it escaped in
        // the JSON body.
        settings.OrvellePassword = "pa\"ss-w0rd";
        Static::AppData::SetSettings(settings);
        // The event is static and outlives this object, while the handler holds its address. The
        // destructor therefore has to clear the event, or the next announcement would reach a
        // destroyed counter.
        OrvelleManager::OnPersonalizedResultSaved().Add([this] { ++saved; });
    }
    ~Exchange() { OrvelleManager::OnPersonalizedResultSaved().Clear(); }

    void Start(FakeTransport::Response document = {
                   .body = R"({"id": "orvelle", "fields": {"url": "http://reco.test/reco"}})"}) {
        // The address document must be scripted before the manager is created below, because the
        // manager asks for it while the scene settles.
        app.Respond(std::string(Testing::CatalogueFixture::StoreUrl) + "AppUrl/orvelle", std::move(document));
        app.fake->Respond(Engine::Net::HttpMethod::Post, AnalyticsUrl,
                          {.status = 201, .body = R"({"id": 1})"});
        app.harness.EmptyScene("Reco").CreateObject("Orvelle").AddComponent<OrvelleManager>();
        app.Settle(6);
    }
    void RespondLogin(FakeTransport::Response response) {
        app.fake->Respond(HttpMethod::Post, Login, std::move(response));
    }
    // Whether the exchange succeeded (with what) or failed; none when it has not ended.
    struct Outcome {
        bool ended = false;
        std::optional<std::vector<OrvelleReco>> recos;
    };
    // Runs one exchange to its end. Both callbacks write to the local outcome, so the exchange has
    // to finish within the settling steps; if neither callback has run by then, ended stays false
    // and the test sees it.
    Outcome Answer(OrvelleManager::Answers answers = Answers) {
        Outcome outcome;
        OrvelleManager::GetPersonalizedResult(
            answers,
            [&outcome](const std::vector<OrvelleReco>& recos) {
                outcome.ended = true;
                outcome.recos = recos;
            },
            [&outcome] { outcome.ended = true; });
        app.Settle(10);
        return outcome;
    }
    // What went to the recommendation service and the document store; the analytics events aside.
    std::vector<const Engine::Net::FakeTransport::SentRequest*> ToServices(std::size_t from = 0) const {
        // The start is an index into the whole request log, analytics included, so a test can note
        // Sent().size() and later look at what came after it.
        std::vector<const Engine::Net::FakeTransport::SentRequest*> sent;
        for (std::size_t i = from; i < app.fake->Sent().size(); ++i)
            if (app.fake->Sent()[i].url != AnalyticsUrl) sent.push_back(&app.fake->Sent()[i]);
        return sent;
    }
    std::vector<std::string> SentUrls() const { return SentSince(0); }
    std::vector<std::string> SentSince(std::size_t from) const {
        std::vector<std::string> urls;
        for (const auto* sent : ToServices(from)) urls.push_back(sent->url);
        return urls;
    }
    std::vector<std::string> Events(std::size_t from = 0) const {
        std::vector<std::string> bodies;
        for (std::size_t i = from; i < app.fake->Sent().size(); ++i)
            if (app.fake->Sent()[i].url == AnalyticsUrl) bodies.push_back(app.fake->Sent()[i].body);
        return bodies;
    }
    bool PopupShown() const { return app.noConnectionPopup->IsDisplay(); }
};

// Gives each fixture test its own Exchange. The table test further down creates its Exchange by
// hand instead, because it needs a new one per row.
struct OrvelleExchange : ::testing::Test, Exchange {};

TEST_F(OrvelleExchange, LogsInSearchesStoresAndAnnounces) {
    Start();
    EXPECT_EQ(OrvelleManager::BaseUrl(), Base);
    RespondLogin({.body = R"({"token": "tok-123"})"});
    app.Respond(SearchUrl, {.body = Collection({{"3000000000011", "0.93"}, {"3000000000028", "0"}})});
    // Start has already sent its own requests, so the log is read from this point on.
    const std::size_t before = app.fake->Sent().size();
    const Outcome outcome = Answer();
    ASSERT_TRUE(outcome.ended);
    ASSERT_TRUE(outcome.recos);
    EXPECT_EQ(*outcome.recos, (std::vector<OrvelleReco>{{"3000000000011", 5}, {"3000000000028", 0}}));

    ASSERT_EQ(SentSince(before), (std::vector<std::string>{Login, SearchUrl}));
    // These two indexes go into the unfiltered log. That works because the analytics event reports
    // the received wines and so can come only after the search.
    const auto& login = app.fake->Sent()[before];
    EXPECT_EQ(login.method, HttpMethod::Post);
    EXPECT_EQ(login.body, R"({"username":"quiz@zev21.test","password":"pa\"ss-w0rd"})");
    EXPECT_EQ(login.headers.Get("Content-Type"), "application/json");
    EXPECT_EQ(login.headers.Get("Accept"), "application/json");
    EXPECT_EQ(login.headers.Get("Authorization"), "");
    EXPECT_EQ(login.timeLimit, 15.0);
    const auto& search = app.fake->Sent()[before + 1];
    EXPECT_EQ(search.headers.Get("Authorization"), "Bearer tok-123");
    EXPECT_EQ(search.headers.Get("Accept"), "application/ld+json");
    const auto events = Events(before);
    ASSERT_EQ(events.size(), 1u) << "the recommendations received are an analytics event";
    const auto event = Engine::Json::JsonDocument::Parse(events[0]);
    EXPECT_EQ(event["data"]["type"].GetString(), "Orvelle");
    EXPECT_EQ(event["data"]["eans"].RawJson(), R"(["3000000000011","3000000000028"])");

    EXPECT_EQ(saved, 1);
    ASSERT_TRUE(OrvelleManager::IsOrvelleSurveyTaken());
    EXPECT_EQ(OrvelleManager::PersonalizedResult()->recos, *outcome.recos);
    EXPECT_FALSE(PopupShown());
    // The log is searched for the password as it was set and for the token as the service returned
    // it.
    EXPECT_FALSE(app.harness.Log().Contains("pa\"ss-w0rd") || app.harness.Log().Contains("tok-123"))
        << "neither the password nor the token is logged";
}

// Guards against treating an empty list as a failure: it is saved as an empty array, the event is
// raised, and the survey counts as taken.
TEST_F(OrvelleExchange, AnEmptyResultIsStoredAndAnnouncedLikeAnyOther) {
    Start();
    RespondLogin({.body = R"({"token": "t"})"});
    app.Respond(SearchUrl, {.body = Collection({})});
    const Outcome outcome = Answer();
    ASSERT_TRUE(outcome.recos);
    EXPECT_TRUE(outcome.recos->empty());
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(OrvelleManager::IsOrvelleSurveyTaken());
    EXPECT_EQ(Engine::Preferences::Current().GetString("orvelle"), R"({"recos":[]})");
}

TEST_F(OrvelleExchange, TheTokenIsKeptAndARefusedOneLogsInAgainOnce) {
    Start();
    RespondLogin({.body = R"({"token": "first"})"});
    app.Respond(SearchUrl, {.body = Collection({{"3000000000011", "0.5"}})});
    ASSERT_TRUE(Answer().recos);

    // From here on a token is held, so the second exchange should go straight to the search.
    std::size_t before = app.fake->Sent().size();
    ASSERT_TRUE(Answer().recos);
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{SearchUrl})) << "no second login";
    EXPECT_EQ(ToServices().back()->headers.Get("Authorization"), "Bearer first");

    // The service forgot the token: one login, then the search again with the new one.
    app.Respond(SearchUrl, {.status = 401, .body = R"({"message": "Expired JWT Token"})"});
    RespondLogin({.body = R"({"token": "second"})"});
    before = app.fake->Sent().size();
    // The same search address must answer 401 first and a collection later. Holding the requests
    // gives the test a moment between the two in which to change the scripted reply, which Answer,
    // settling in one go, would not.
    app.fake->SetHold(true);
    Outcome outcome;
    OrvelleManager::GetPersonalizedResult(
        Answers, [&](const std::vector<OrvelleReco>& recos) { outcome.ended = true, outcome.recos = recos; },
        [&] { outcome.ended = true; });
    app.Settle(2);
    ASSERT_EQ(app.fake->InFlight().size(), 1u);
    // Completes the refused search. The manager then asks for a new login, which is held in turn,
    // so the reply scripted next is in place before the search is repeated.
    app.fake->Complete(*app.fake->InFlight()[0]);
    app.Settle(3);
    app.Respond(SearchUrl, {.body = Collection({{"3000000000028", "0.7"}})});
    // Finishing one request can cause the next one, so the loop settles after each and goes on
    // until nothing is in flight.
    while (!app.fake->InFlight().empty()) {
        app.fake->Complete(*app.fake->InFlight()[0]);
        app.Settle(3);
    }
    ASSERT_TRUE(outcome.recos);
    EXPECT_EQ(*outcome.recos, (std::vector<OrvelleReco>{{"3000000000028", 4}}));
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{SearchUrl, Login, SearchUrl}));
    EXPECT_EQ(ToServices().back()->headers.Get("Authorization"), "Bearer second");
    EXPECT_FALSE(PopupShown());
}

// Counterpart of the test above: there the refused token was an old one and a new login was worth
// trying, here it was issued a moment ago, so the 401 ends the exchange.
TEST_F(OrvelleExchange, ATokenRefusedRightAfterTheLoginIsAFailure) {
    Start();
    RespondLogin({.body = R"({"token": "t"})"});
    app.Respond(SearchUrl, {.status = 401, .body = R"({"message": "JWT Token not found"})"});
    const std::size_t before = app.fake->Sent().size();
    const Outcome outcome = Answer();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.recos);
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{Login, SearchUrl})) << "no loop of logins";
    EXPECT_TRUE(PopupShown());
}

// Each row breaks one step. The popup belongs to requests that fail by status or by network; a
// reply that arrives with success but has unusable content ends in the error callback without it.
TEST(OrvelleExchangeFailure, AFailedStepStoresNothingAndEndsInTheErrorCallback) {
    struct Case {
        const char* name;
        FakeTransport::Response login;
        FakeTransport::Response search;
        bool popup; // a failed request is reported as a lost connection
    } cases[] = {
        {"login refused", {.status = 401, .body = R"({"message": "Invalid credentials."})"}, {}, true},
        {"login server error", {.status = 500}, {}, true},
        {"login unreachable", FakeTransport::Failure(NetworkError::NoConnection), {}, true},
        {"login without token", {.body = R"({"jwt": "t"})"}, {}, false},
        {"login not JSON", {.body = "<html></html>"}, {}, false},
        {"search server error", {.body = R"({"token": "t"})"}, {.status = 503}, true},
        {"search time-out",
         {.body = R"({"token": "t"})"},
         FakeTransport::Failure(NetworkError::Timeout),
         true},
        {"search not JSON-LD", {.body = R"({"token": "t"})"}, {.body = "Service unavailable"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so the scripted replies, the popup and the counter of one row
        // cannot affect the next.
        Exchange x;
        x.Start();
        x.RespondLogin(c.login);
        x.app.Respond(SearchUrl, c.search);
        const Exchange::Outcome outcome = x.Answer();
        EXPECT_TRUE(outcome.ended);
        EXPECT_FALSE(outcome.recos);
        EXPECT_FALSE(OrvelleManager::IsOrvelleSurveyTaken());
        EXPECT_EQ(x.saved, 0);
        EXPECT_EQ(x.PopupShown(), c.popup);
    }
}

TEST_F(OrvelleExchange, WithoutTheServicesAddressTheExchangeFails) {
    Start({.status = 404, .body = R"({"error": "no such document"})"});
    EXPECT_TRUE(app.harness.Log().Contains("Cannot get orvelle api's base url"));
    EXPECT_EQ(OrvelleManager::BaseUrl(), "");
    const std::size_t before = app.fake->Sent().size();
    const Outcome outcome = Answer();
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.recos);
    // With an empty base address the login address shrinks to its path alone. The request is still
    // made and fails, which is why the popup appears.
    EXPECT_EQ(SentSince(before), (std::vector<std::string>{"/login_check"}));
    EXPECT_FALSE(OrvelleManager::IsOrvelleSurveyTaken());
    EXPECT_TRUE(PopupShown());
}

TEST_F(OrvelleExchange, AnswersOutsideTheTableSendNothing) {
    Start();
    const std::size_t before = app.fake->Sent().size();
    // The price answer -1 gives no search address, and the exchange ends before even the login is
    // sent.
    const Outcome outcome = Answer({0, 0, 0, 0, 0, 0, -1});
    EXPECT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.recos);
    EXPECT_TRUE(SentSince(before).empty());
}

} // namespace
