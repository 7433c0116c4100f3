/*
 * Checks the catalogue lookups of WineManager from the address they ask for to the sheet they
 * open. A lookup makes an address, answers from the cache when a reply for that address is held,
 * and otherwise sends a request whose reply is parsed into wines for the callback. Failures empty
 * cache entries and tell the connection manager, which shows its popup. Most tests register a
 * reply for an exact address, start a lookup, call Settle() and then read an Answer, the sent
 * requests and the log.
 */
#include "app/api/ApiHelpers.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "engine/ui/Canvas.h"
#include "tests/support/app/CatalogueScene.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Engine::LogLevel;
using Engine::Net::FakeTransport;
using Engine::Net::NetworkError;
using Managers::WineManager;
using Results = std::shared_ptr<const WineManager::WineList>;

constexpr const char* Base = "http://catalogue.test/api/";
const std::string TwoWines = R"([{"id": 7, "ean": "3760000000017", "libelle": "Vin Rouge Château Alpha"},
                                 {"id": 9, "ean": "3760000000024", "libelle": "Domaine Bêta"}])";

// What one lookup gave: not called, called with null (failure), or called with a list.
struct Answer {
    bool called = false;
    Results wines;
    // The callback writes into this object through a plain pointer, so the Answer must stay in
    // place until the reply has come or can come no more.
    WineManager::WinesCallback Callback() {
        return [this](Results list) {
            called = true;
            wines = std::move(list);
        };
    }
    // Gives an empty list for a failure and for nothing found alike; tests that need the
    // difference look at wines itself.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        if (wines)
            for (const auto& wine : *wines) ids.push_back(wine->GetId());
        return ids;
    }
};

struct WineManagerTest : ::testing::Test {
    Testing::CatalogueScene app;
    // Refers into app, which therefore has to be declared, and so built, before it.
    WineManager& wines = *app.wines;
    // The fake replies and the cache both go by the full address, so this text has to match the
    // one the manager makes, down to the order of the parameters. 800 is the count asked for when
    // the caller gives none.
    const std::string searchUrl =
        std::string(Base) + "wines?customSearch=alpha&itemsPerPage=800&idVantor=ZEV21";

    // Drops what building the scene may have logged, because tests below count errors from zero.
    WineManagerTest() { app.harness.Log().Clear(); }
    // Counts by exact address, so other requests of the scene do not disturb the result. The
    // comparison adds 1 or 0.
    std::size_t SentTo(const std::string& url) const {
        std::size_t n = 0;
        for (const auto& sent : app.fake->Sent()) n += sent.url == url;
        return n;
    }
};

TEST_F(WineManagerTest, ASecondSearchAfterTheReplyIsAnsweredAtOnceFromTheCache) {
    app.Respond(searchUrl, {.body = TwoWines});
    Answer first, second;
    wines.SearchWine("alpha", first.Callback());
    EXPECT_FALSE(first.called) << "a network answer comes later";
    app.Settle();
    EXPECT_EQ(first.Ids(), (std::vector<int>{7, 9}));
    // No Settle() follows: an answer from the cache is given inside the call itself, so callers
    // have to be ready for a callback before SearchWine returns.
    wines.SearchWine("alpha", second.Callback());
    EXPECT_TRUE(second.called) << "before the call returns";
    EXPECT_EQ(second.Ids(), (std::vector<int>{7, 9}));
    EXPECT_EQ(SentTo(searchUrl), 1u);
    EXPECT_TRUE(app.harness.Log().Contains("Url already requested", LogLevel::Info));
    EXPECT_TRUE(app.harness.Log().Contains("Returning a cached response", LogLevel::Info));
}

// Counts what a list tells one wine's listener.
struct FavoriteListener : API::Interfaces::IWineObjectListener {
    int added = 0;
    void OnAddedToFavorites() override { ++added; }
};

TEST_F(WineManagerTest, EveryAnswerFromTheCacheGivesItsCallerRecordsOfItsOwn) {
    app.Respond(searchUrl, {.body = TwoWines});
    Answer first, second, third;
    wines.SearchWine("alpha", first.Callback());
    app.Settle();
    wines.SearchWine("alpha", second.Callback());
    wines.SearchWine("alpha", third.Callback());
    // Also guarantees that the list is there and not empty before the helper below takes its
    // front.
    ASSERT_EQ(third.Ids(), (std::vector<int>{7, 9}));

    // The cast to a reference throws when the record is of another type, instead of giving a null
    // pointer.
    const auto wine = [](const Answer& answer) -> API::Models::Wine& {
        return dynamic_cast<API::Models::Wine&>(*answer.wines->front());
    };
    std::vector<std::string> heard;
    FavoriteListener listener;
    // Handler and listener are attached to the second answer's record only, then the events are
    // raised on the records of the first and third. If any of them shared a record, the handler or
    // the listener would be called.
    wine(second).onStockStatusReceived.Add([&](Managers::StockStatus) { heard.push_back("second"); });
    wine(second).AddWineObjectListener(&listener);
    for (const Answer* other : {&first, &third}) {
        wine(*other).OnStockStatusReceived(Managers::StockStatus::Available);
        wine(*other).OnAddedToFavorites();
    }
    EXPECT_TRUE(heard.empty()) << "another screen's stock handler";
    EXPECT_EQ(listener.added, 0) << "another screen's list listener";
    // The stored status must not leak either: the others were set to Available, and this one still
    // has its starting value.
    EXPECT_EQ(wine(second).stockStatus, Managers::StockStatus::Unknown);

    // Raises the same events on the right record. Without this the checks above would also pass if
    // the handler and the listener never worked at all.
    wine(second).OnStockStatusReceived(Managers::StockStatus::LowStok);
    wine(second).OnAddedToFavorites();
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_EQ(listener.added, 1);
    EXPECT_EQ(wine(third).GetDisplayName(), "Château Alpha");
    // Equal data pointers show that the records are separate while the characters they point to
    // exist once, so a cached answer does not copy the texts.
    EXPECT_EQ(wine(third).designation.data(), wine(second).designation.data()) << "the texts are shared";
}

// A plain TEST, because the fixture starts connected and this case needs a scene that is offline
// from the start.
TEST(WineManagerOfflineTest, AFailedRequestForgetsItsAddressEvenWhenNoLossIsReported) {
    Testing::CatalogueScene offline(Testing::CatalogueScene::Offline());
    const std::string searchUrl =
        std::string(Base) + "wines?customSearch=alpha&itemsPerPage=800&idVantor=ZEV21";
    ASSERT_FALSE(offline.connection->IsConnected());
    const std::string other = std::string(Base) + "wines?ean[]=1";
    offline.Respond(other, {.body = "[]"});
    // A lookup without a callback is allowed; its reply then only fills the cache.
    offline.wines->GetWine("1", nullptr);
    // The connection is already down, so this failure brings no change to report. The search still
    // has to remove its own entry, or a later search would find the address marked as requested.
    offline.Respond(searchUrl, FakeTransport::Failure(NetworkError::HostNotFound));
    Answer answer;
    offline.wines->SearchWine("alpha", answer.Callback());
    offline.Settle();
    ASSERT_TRUE(answer.called);
    EXPECT_FALSE(offline.wines->IsCached(searchUrl));
    EXPECT_TRUE(offline.wines->IsCached(other)) << "no loss was reported, so the rest of the cache stays";
    // The same search must now count as new, so the log is cleared and the message about a known
    // address must stay away.
    offline.harness.Log().Clear();
    offline.wines->SearchWine("alpha", nullptr);
    EXPECT_FALSE(offline.harness.Log().Contains("Url already requested"));
}

TEST_F(WineManagerTest, TwoSearchesBeforeAnyReplySendTwoRequests) {
    app.Respond(searchUrl, {.body = TwoWines});
    Answer first, second;
    wines.SearchWine("alpha", first.Callback());
    // The first search has left a placeholder without a response. The second finds it, logs that,
    // and sends a request of its own rather than waiting for the first.
    wines.SearchWine("alpha", second.Callback());
    EXPECT_TRUE(app.harness.Log().Contains("No response from this url exist, the request is on its way"));
    app.Settle();
    EXPECT_EQ(SentTo(searchUrl), 2u);
    EXPECT_EQ(first.Ids(), (std::vector<int>{7, 9}));
    EXPECT_EQ(second.Ids(), (std::vector<int>{7, 9}));
}

TEST_F(WineManagerTest, AnEanLookupAddsNoPlaceholderButItsReplyIsCached) {
    const std::string url = std::string(Base) + "wines?ean[]=3760000000017";
    app.Respond(url, {.body = TwoWines});
    Answer first, second;
    wines.GetWine("3760000000017", first.Callback());
    // Unlike a text search, an EAN lookup leaves no mark while it is on its way; its entry appears
    // with the reply.
    EXPECT_FALSE(wines.IsCached(url));
    app.Settle();
    wines.GetWine("3760000000017", second.Callback());
    EXPECT_TRUE(second.called);
    EXPECT_EQ(second.Ids(), (std::vector<int>{7, 9}));
    EXPECT_EQ(SentTo(url), 1u);
}

// The count in the address is not always the one passed. An empty custom query asks for 200
// although 5 was given, and 0 becomes 800, while 12 and 30 are used as they are.
TEST_F(WineManagerTest, EachLookupAsksForItsAddress) {
    struct Case {
        const char* name;
        std::function<void(WineManager&, WineManager::WinesCallback)> lookup;
        // Only the part after Base.
        std::string url;
    };
    // Accents go first and escaping follows: "Château Côte rôtie" becomes "Chateau Cote rotie",
    // then each space becomes %20. The ligature in "cœur" is no accent, so it stays and is escaped
    // as its two UTF-8 bytes, %C5%93. In "a&idVantor=X" the & and = become %26 and %3D and so
    // remain part of the search text. EAN lookups and raw addresses get neither a count nor
    // idVantor added.
    const Case cases[] = {
        {"accents removed, spaces as %20",
         [](WineManager& w, auto cb) { w.SearchWine("Château Côte rôtie", cb); },
         "wines?customSearch=Chateau%20Cote%20rotie&itemsPerPage=800&idVantor=ZEV21"},
        {"ligatures stay, escaped", [](WineManager& w, auto cb) { w.SearchWine("cœur", cb); },
         "wines?customSearch=c%C5%93ur&itemsPerPage=800&idVantor=ZEV21"},
        {"the text cannot add a parameter", [](WineManager& w, auto cb) { w.SearchWine("a&idVantor=X", cb); },
         "wines?customSearch=a%26idVantor%3DX&itemsPerPage=800&idVantor=ZEV21"},
        {"additional query and count",
         [](WineManager& w, auto cb) { w.SearchWine("rosé", cb, "&color=Rose", 12); },
         "wines?customSearch=rose&color=Rose&itemsPerPage=12&idVantor=ZEV21"},
        {"empty query: 200 random wines",
         [](WineManager& w, auto cb) { w.SearchWineWithCustomQuery("", cb, 5); },
         "wines?random&itemsPerPage=200&idVantor=ZEV21"},
        {"query with 0 items asks for 800",
         [](WineManager& w, auto cb) { w.SearchWineWithCustomQuery("region=Alsace", cb, 0); },
         "wines?itemsPerPage=800&region=Alsace&idVantor=ZEV21"},
        {"query with its count",
         [](WineManager& w, auto cb) { w.SearchWineWithCustomQuery("pictoBio=true", cb, 30); },
         "wines?itemsPerPage=30&pictoBio=true&idVantor=ZEV21"},
        {"EAN list",
         [](WineManager& w, auto cb) {
             // The callback comes first here, unlike in the other lookups, and every EAN gets an
             // ean[] parameter of its own.
             w.GetWineCollectionByEans(cb, {"1", "2"});
         },
         "wines?ean[]=1&ean[]=2"},
        {"accents of a raw URL",
         [](WineManager& w, auto cb) { w.Search(std::string(Base) + "wines?region=Vallée", cb); },
         "wines?region=Vallee"},
    };
    for (const Case& c : cases) {
        const std::size_t before = app.fake->Sent().size();
        // Only the address matters, so there is no callback and no reply is awaited.
        c.lookup(wines, nullptr);
        // If nothing was sent, back() would give the request of the row before.
        ASSERT_EQ(app.fake->Sent().size(), before + 1) << c.name;
        EXPECT_EQ(app.fake->Sent().back().url, Base + c.url) << c.name;
        EXPECT_EQ(app.fake->Sent().back().headers.Get("Accept"), "application/json") << c.name;
    }
}

TEST_F(WineManagerTest, RepliesThatAreNotAnArrayGiveAnEmptyListAndAnError) {
    // An object, plain text, a number, an array cut short and an empty body: each came with a good
    // status but holds no array.
    const char* bodies[] = {R"({"error": "x"})", "not json", "42", "[1, 2", ""};
    for (const char* body : bodies) {
        app.harness.Log().Clear();
        // All rows use the same address, so an answer cached in the row before could be given in
        // place of the new body.
        wines.ClearCachedApiResponse();
        app.Respond(searchUrl, {.body = body});
        Answer answer;
        wines.SearchWine("alpha", answer.Callback());
        app.Settle();
        ASSERT_TRUE(answer.called) << body;
        // Not null: the request itself worked, so an unreadable reply reads as nothing found and
        // not as a failed request.
        ASSERT_TRUE(answer.wines) << body;
        EXPECT_TRUE(answer.wines->empty()) << body;
        EXPECT_EQ(app.harness.Log().Count(LogLevel::Error), 1) << body;
    }
    app.Respond(searchUrl, {.body = "[]"});
    Answer empty;
    wines.ClearCachedApiResponse();
    app.harness.Log().Clear();
    wines.SearchWine("alpha", empty.Callback());
    app.Settle();
    ASSERT_TRUE(empty.wines);
    EXPECT_TRUE(empty.wines->empty());
    EXPECT_EQ(app.harness.Log().Count(LogLevel::Error), 0) << "an empty array is nothing found, not an error";
}

TEST_F(WineManagerTest, EveryWineOfAReplyIsBuiltInOrderAndLoggedWhenDebugLoggingIsOn) {
    EXPECT_EQ(WineManager::ParsedSearchWineResult(TwoWines).size(), 2u);
    EXPECT_FALSE(app.harness.Log().Contains("result node : ")) << "off by default";

    // The switch is global, so it is on for this one parse only and is turned off before any check
    // can end the test.
    Engine::Log::SetDebugEnabled(true);
    const auto list = WineManager::ParsedSearchWineResult(TwoWines);
    Engine::Log::SetDebugEnabled(false);
    ASSERT_EQ(list.size(), 2u);
    // "Vin Rouge Château Alpha" is shown as "Château Alpha": the display name drops the leading
    // wine type.
    EXPECT_EQ(list[0]->GetDisplayName(), "Château Alpha");
    EXPECT_EQ(list[1]->GetEan(), "3760000000024");
    EXPECT_TRUE(app.harness.Log().Contains("result node : " + list[0]->GetJsonObject(), LogLevel::Debug));
    EXPECT_TRUE(app.harness.Log().Contains("result node : " + list[1]->GetJsonObject(), LogLevel::Debug));
    // In a display name the ligature is spelled out, "Bœuf" to "Boeuf", whereas a search text
    // keeps it.
    EXPECT_EQ(WineManager::ParsedSearchWineResult(R"([{"libelle": "Bœuf"}])")[0]->GetDisplayName(), "Boeuf");
}

TEST_F(WineManagerTest, ANetworkFailureEmptiesTheCacheReportsTheLossAndCallsBackWithNull) {
    const std::string other = std::string(Base) + "wines?ean[]=1";
    app.Respond(other, {.body = "[]"});
    // Puts an unrelated address in the cache, to see later whether the failure reaches beyond its
    // own entry.
    wines.GetWine("1", nullptr);
    app.Settle();
    ASSERT_TRUE(wines.IsCached(other));
    // The loss can only be reported while the connection counts as up; this is the counterpart of
    // the offline test, where the other entry stays.
    ASSERT_TRUE(app.connection->IsConnected());

    app.Respond(searchUrl, FakeTransport::Failure(NetworkError::HostNotFound));
    Answer answer;
    wines.SearchWine("alpha", answer.Callback());
    // IsCached() is also true for an address that has no response yet, so it does not prove that a
    // reply is there.
    EXPECT_TRUE(wines.IsCached(searchUrl)) << "placeholder while on its way";
    app.Settle();
    EXPECT_TRUE(answer.called);
    // Called with null, which is how a caller tells a failure from an empty result.
    EXPECT_FALSE(answer.wines);
    EXPECT_FALSE(wines.IsCached(searchUrl));
    EXPECT_FALSE(wines.IsCached(other)) << "the whole cache goes with the connection";
    EXPECT_FALSE(app.connection->IsConnected());
    EXPECT_TRUE(app.noConnectionPopup->IsDisplay());
    EXPECT_EQ(app.harness.Log().Count(LogLevel::Error), 1);
}

TEST_F(WineManagerTest, AnHttpErrorIsAFailureToo) {
    // The body is a valid empty array, so the null below shows that the status decides before the
    // body is looked at.
    app.Respond(searchUrl, {.status = 503, .body = "[]"});
    Answer answer;
    wines.SearchWine("alpha", answer.Callback());
    app.Settle();
    EXPECT_TRUE(answer.called);
    EXPECT_FALSE(answer.wines);
    EXPECT_TRUE(app.harness.Log().Contains("HTTP 503", LogLevel::Error));
    // An error status from a server that did answer is treated as a lost connection as well.
    EXPECT_FALSE(app.connection->IsConnected());
}

TEST_F(WineManagerTest, ATapOnAnArItemOpensTheSheetOfTheFirstWineFound) {
    const std::string url = std::string(Base) + "wines?ean[]=3760000000017";
    app.Respond(url, {.body = TwoWines});
    // The reply holds the wines 7 and 9; the sheet takes the first and ignores the rest.
    wines.SearchAndDisplayWineScreen("3760000000017");
    app.Settle();
    ASSERT_TRUE(app.wineScreen->IsDisplay());
    ASSERT_TRUE(app.wineScreen->wine);
    EXPECT_EQ(app.wineScreen->wine->GetId(), 7);
    EXPECT_TRUE(app.wineScreen->displayedAtSetup) << "shown, then set up";

    // With the cache empty, a search that went through would have to send a second request. The
    // count of 1 therefore shows that the open sheet stopped it, not a cached answer.
    wines.ClearCachedApiResponse();
    wines.SearchAndDisplayWineScreen("3760000000017");
    EXPECT_EQ(SentTo(url), 1u) << "nothing while the sheet is shown";

    // The sheet has to be closed first, or the next search would be ignored in the same way.
    app.wineScreen->Display(false);
    app.Respond(std::string(Base) + "wines?ean[]=0", {.body = "[]"});
    // An empty list opens no sheet and is logged as an error here, although the lookup itself
    // counts it as a normal result.
    wines.SearchAndDisplayWineScreen("0");
    app.Settle();
    EXPECT_FALSE(app.wineScreen->IsDisplay());
    EXPECT_TRUE(app.harness.Log().Contains("Nothing found", LogLevel::Error));
}

TEST_F(WineManagerTest, TheSheetsOpenAboveTheCallerAndTheTastingSheetIsRefreshedFirst) {
    auto wine = std::make_shared<API::Models::Wine>(R"({"id": 3})");
    // A starting order that differs from the one expected later, so that "kept" and "changed" can
    // be told apart.
    app.wineScreen->SetSortingOrder(2);
    wines.DisplayWineScreen(wine);
    EXPECT_EQ(app.wineScreen->GetCanvas()->GetSortingOrder(), 2) << "no order given: kept";
    // The caller's order is 6, and the sheet goes one above it, to 7, whatever order it had
    // before.
    wines.DisplayWineScreen(wine, 6);
    EXPECT_EQ(app.wineScreen->GetCanvas()->GetSortingOrder(), 7);
    EXPECT_EQ(app.wineScreen->wine, wine);

    wines.DisplayTasteScreen(wine);
    EXPECT_TRUE(app.tastingScreen->IsDisplay());
    EXPECT_EQ(app.tastingScreen->wine, wine);
    // The reverse of the wine sheet: the tasting sheet gets its wine while still hidden, and has
    // been refreshed exactly once by the time it is displayed.
    EXPECT_FALSE(app.tastingScreen->displayedAtSetup);
    EXPECT_EQ(app.tastingScreen->refreshesAtDisplay, 1);
}

} // namespace
