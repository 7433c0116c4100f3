/*
 * Checks how the app decides that it is online and what it shows when it is not. Building a
 * CatalogueScene starts a probe: success rebuilds the home state and, half a second later, shows
 * the home tab with the gates still to be passed, while failure shows the full-screen notice.
 * After a success, a failed API request brings up a popup instead and empties the wine cache. A
 * retry from the popup probes again and leads back to the home tab. Answers come from a fake
 * transport, which can delay or hold them, and time moves only as the tests advance it.
 */
#include "app/api/Managers/WineManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Managers/ReturnToHomeServices.h"
#include "app/core/Screens/InternetConnectionCheckScreen.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Components/TabBar/TabBarController.h"
#include "app/gui/Components/TabBar/TabBarItem.h"
#include "engine/core/Time.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/app/ScreenRecorder.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::FakeTransport;
using Engine::Net::NetworkError;
using Testing::CatalogueFixture;
using Testing::CatalogueScene;
using Strings = std::vector<std::string>;

constexpr const char* EanUrl = "http://catalogue.test/api/wines?ean[]=";

// Spaces take one byte, so here the count of characters and the count of bytes agree; Repeated
// with "é" makes them differ.
std::string Padded(std::size_t before, const std::string& text) { return std::string(before, ' ') + text; }

std::string Repeated(std::size_t count, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < count; ++i) out += text;
    return out;
}

struct InternetConnectionTest : ::testing::Test {
    // The services are global and the tests' callbacks capture local variables by reference, so
    // they must be dropped before the next test can call them.
    void TearDown() override { Managers::ReturnToHomeServices::Current() = {}; }

    static Strings Shown(CatalogueScene& app) {
        Strings keys;
        // The keys come in the container's own order, which is why the expected lists are in
        // alphabetical order and not in the order of display.
        for (const auto& [key, screen] : app.screens)
            if (screen->IsDisplay()) keys.push_back(key);
        return keys;
    }
    static std::string SelectedTab(CatalogueScene& app) {
        auto* item = app.tabBar->GetSelectedItem();
        return item ? item->relatedScreenKey : "";
    }
};

TEST_F(InternetConnectionTest, TheProbeNeedsTheMarkerInTheFirst80CharactersOfA200To298Answer) {
    struct Case {
        const char* name;
        FakeTransport::Response probe;
        bool online;
    };
    const std::string page = CatalogueScene::ProbePage();
    // The marker "schema.org/WebPage" has 18 characters, so after 62 others it ends exactly at 80
    // and after 63 it is cut. Characters count, not bytes: 62 times "é" plus the marker is 142
    // bytes and still passes. 298 is the last status accepted.
    const Case cases[] = {
        {"200 with the marker", {.body = page}, true},
        {"298 with the marker", {.status = 298, .body = page}, true},
        {"marker ending at character 80", {.body = Padded(62, "schema.org/WebPage")}, true},
        {"marker beyond character 80", {.body = Padded(63, "schema.org/WebPage")}, false},
        {"marker after 40 accented letters (80 bytes)",
         {.body = Repeated(40, "é") + "schema.org/WebPage"},
         true},
        {"marker ending at character 80 after 2-byte letters",
         {.body = Repeated(62, "é") + "schema.org/WebPage"},
         true},
        {"marker beyond character 80 after 2-byte letters",
         {.body = Repeated(63, "é") + "schema.org/WebPage"},
         false},
        {"200 without the marker", {.body = "<html>hello</html>"}, false},
        {"200 with an empty page", {.body = ""}, false},
        {"299 with the marker", {.status = 299, .body = page}, false},
        {"redirections ending on a 302",
         {.status = 302, .body = page, .finalUrl = "http://elsewhere.test/"},
         false},
        {"redirections ending on a 404",
         {.status = 404, .body = page, .finalUrl = "http://elsewhere.test/x"},
         false},
        {"500 with the marker", {.status = 500, .body = page}, false},
        {"no network", FakeTransport::Failure(NetworkError::NoConnection), false},
        {"time-out", FakeTransport::Failure(NetworkError::Timeout), false},
    };
    for (const Case& c : cases) {
        // The probe is answered while the scene is being built, so the outcome can be read without
        // advancing time.
        CatalogueScene app(c.probe);
        EXPECT_EQ(app.connection->IsConnected(), c.online) << c.name;
        // A failure at start shows the full-screen notice and never the popup, which is kept for a
        // loss after being online.
        EXPECT_EQ(app.noConnection->IsDisplay(), !c.online) << c.name;
        EXPECT_FALSE(app.noConnectionPopup->IsDisplay()) << c.name;
        const auto& sent = app.fake->Sent();
        // Fatal on purpose, since sent[0] is read next. It also shows that the start sends the
        // probe and nothing else.
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].url, CatalogueFixture::ProbeUrl);
        EXPECT_FALSE(sent[0].headers.Has("X-API-KEY")) << "none of the API headers";
    }
}

TEST_F(InternetConnectionTest, TheProbeKeepsTheFirst80CharactersPaddedWithNul) {
    CatalogueScene app;
    app.Respond("http://x.test/short", {.body = "abc"});
    app.Respond("http://x.test/long", {.body = std::string(100, 'z')});
    app.Respond("http://x.test/accents", {.body = "a" + Repeated(100, "é")});
    // Starts with old text to prove that the routine replaces the string and does not append to
    // it. The one for the 404 does the same, to prove that a failure empties it.
    auto shortHtml = std::make_shared<std::string>("stale");
    auto longHtml = std::make_shared<std::string>();
    auto accents = std::make_shared<std::string>();
    auto missing = std::make_shared<std::string>("stale");
    // The routine gives its result through the shared string, so nothing can be read from it until
    // the routines have run. The four run side by side and Settle sees them through.
    app.connection->StartRoutine(
        Managers::InternetConnectionManager::GetHtmlFromUri("http://x.test/short", shortHtml));
    app.connection->StartRoutine(
        Managers::InternetConnectionManager::GetHtmlFromUri("http://x.test/long", longHtml));
    app.connection->StartRoutine(
        Managers::InternetConnectionManager::GetHtmlFromUri("http://x.test/accents", accents));
    app.connection->StartRoutine(
        Managers::InternetConnectionManager::GetHtmlFromUri("http://x.test/none", missing));
    app.Settle();
    // 3 characters and 77 NULs make 80, so a short page is padded and not left short.
    EXPECT_EQ(*shortHtml, "abc" + std::string(77, '\0'));
    EXPECT_EQ(*longHtml, std::string(80, 'z'));
    // One "a" and 79 "é" are 80 characters in 159 bytes. A cut by bytes would end after 40
    // characters.
    EXPECT_EQ(*accents, "a" + Repeated(79, "é")) << "80 characters, not 80 bytes";
    EXPECT_EQ(*missing, "") << "404";
}

TEST_F(InternetConnectionTest, ASuccessfulStartRebuildsTheHomeStateThenShowsTheGatesAndTheHomeTab) {
    Strings calls;
    // Filled in before the scene is built, because the start probe calls them during the
    // construction.
    auto& services = Managers::ReturnToHomeServices::Current();
    services.reloadHomePage = [&] { calls.push_back("home"); };
    services.reloadFavorites = [&] { calls.push_back("favorites"); };
    services.reloadCart = [&] { calls.push_back("cart"); };
    services.reloadHistory = [&] { calls.push_back("history"); };
    CatalogueScene app;
    // The four reloads run once and in this order, before the gates appear.
    EXPECT_EQ(calls, (Strings{"home", "favorites", "cart", "history"}));
    app.harness.Advance(0.3);
    for (const std::string& gate : CatalogueScene::GateKeys())
        EXPECT_FALSE(app.screens[gate]->IsDisplay()) << gate << " waits 0.5 s";
    // Brings the total to 0.6 s, past the wait of 0.5 s.
    app.harness.Advance(0.3);
    EXPECT_EQ(Shown(app), (Strings{"CGUScreen", "Home", "Neutral Age Screen", "OnBoarding"}));
    EXPECT_EQ(SelectedTab(app), "Home");
}

TEST_F(InternetConnectionTest, TheGatesWaitHalfASecondOfRealTimeWhateverTheTimeScale) {
    // A wait on scaled time would fail both ways: at scale 0 it would never end, and at scale 4
    // the first 0.3 s would count as 1.2 s and show the gate too early.
    for (const float scale : {0.0f, 4.0f}) {
        CatalogueScene app;
        Engine::Time::SetTimeScale(scale);
        app.harness.Advance(0.3);
        EXPECT_FALSE(app.screens["CGUScreen"]->IsDisplay()) << "scale " << scale;
        app.harness.Advance(0.3);
        EXPECT_TRUE(app.screens["CGUScreen"]->IsDisplay()) << "scale " << scale;
        EXPECT_EQ(SelectedTab(app), "Home") << "scale " << scale;
    }
}

TEST_F(InternetConnectionTest, AUserWhoPassedTheGatesSeesNoneOfThem) {
    struct Case {
        int cgu, age, firstTime;
        Strings shown;
    };
    // The terms screen goes away with 1, the age screen from 18 on, so 17 still sees it, and the
    // introduction once firstTime is 1. The rows each leave out at most one condition, which ties
    // each gate to its own preference.
    const Case cases[] = {
        {1, 18, 1, {"Home"}},
        {0, 18, 1, {"CGUScreen", "Home"}},
        {1, 17, 1, {"Home", "Neutral Age Screen"}},
        {1, 40, 0, {"Home", "OnBoarding"}},
    };
    for (const Case& c : cases) {
        // The answer takes 0.2 s, which leaves time to write the preferences after the scene
        // exists and before the gates are chosen. With the half second of waiting that makes 0.7
        // s, within the 1 s advanced below.
        CatalogueScene app(FakeTransport::Response{.body = CatalogueScene::ProbePage(), .delay = 0.2});
        Engine::Preferences& preferences = Engine::Preferences::Current();
        preferences.SetInt(Static::AppData::CguPrefKey, c.cgu);
        preferences.SetInt(Static::AppData::MajorityPrefsKey, c.age);
        preferences.SetInt(Static::AppData::FirstTimePrefsKey, c.firstTime);
        app.harness.Advance(1);
        EXPECT_EQ(Shown(app), c.shown) << c.cgu << " " << c.age << " " << c.firstTime;
    }
}

TEST_F(InternetConnectionTest, TwoFailuresAfterBeingOnlineShowThePopupOnceAndEmptyTheCacheOnce) {
    CatalogueScene app;
    app.harness.Advance(1);
    // Attached once the start is over, so it hears only what the failures cause.
    Testing::ScreenRecorder recorder;
    app.noConnectionPopup->AddScreenListener(recorder);
    app.Respond(EanUrl + std::string("1"), {.body = "[]"});
    // Only the caching matters here, so no callback is given.
    app.wines->GetWine("1", nullptr);
    app.Settle();
    ASSERT_TRUE(app.wines->IsCached(EanUrl + std::string("1")));

    // Holding the answers puts both requests in flight before either fails, so the test can choose
    // when the second failure arrives.
    app.fake->SetHold(true);
    app.Respond(EanUrl + std::string("2"), FakeTransport::Failure(NetworkError::NoConnection));
    app.Respond(EanUrl + std::string("3"), {.status = 502});
    app.wines->GetWine("2", nullptr);
    app.wines->GetWine("3", nullptr);
    app.Settle();
    auto inFlight = app.fake->InFlight();
    ASSERT_EQ(inFlight.size(), 2u);
    // The first failure is delivered alone. It must empty the cache, which the entry for wine 1
    // shows.
    app.fake->Complete(*inFlight[0]);
    app.Settle();
    EXPECT_FALSE(app.wines->IsCached(EanUrl + std::string("1")));

    // Cached between the two failures: the second one must not empty the cache again.
    app.fake->SetHold(false);
    app.Respond(EanUrl + std::string("4"), {.body = "[]"});
    app.wines->GetWine("4", nullptr);
    app.Settle();
    // The late 502 is a second failure of the same loss. Wine 4 staying cached and a single
    // display event show that it changes nothing.
    app.fake->Complete(*inFlight[1]);
    app.Settle();
    EXPECT_TRUE(app.wines->IsCached(EanUrl + std::string("4")));
    EXPECT_EQ(recorder.heard, (Strings{"display:NoConnectionPopup"}));
    // The full-screen notice belongs to the start and stays away once a probe has succeeded.
    EXPECT_FALSE(app.noConnection->IsDisplay());
}

TEST_F(InternetConnectionTest, ALossBeforeAnySuccessfulProbeShowsNothing) {
    int reloads = 0;
    Managers::ReturnToHomeServices::Current().reloadHomePage = [&] { ++reloads; };
    CatalogueScene app(CatalogueScene::Offline());
    // Makes sure that the start really failed; otherwise the missing popup below would prove
    // nothing.
    ASSERT_TRUE(app.noConnection->IsDisplay());
    app.Respond(EanUrl + std::string("1"), FakeTransport::Failure(NetworkError::NoConnection));
    app.wines->GetWine("1", nullptr);
    app.Settle();
    EXPECT_FALSE(app.noConnectionPopup->IsDisplay());
    // Longer than the half second the gates wait, so they would be visible by now if the failed
    // start had set them going.
    app.harness.Advance(1);
    EXPECT_EQ(reloads, 0) << "nothing of the home state until a retry succeeds";
    EXPECT_FALSE(app.screens["CGUScreen"]->IsDisplay());
}

TEST_F(InternetConnectionTest, ARetryFromThePopupDeepInTheAppReturnsToTheHomeTab) {
    CatalogueScene app;
    Engine::Preferences& preferences = Engine::Preferences::Current();
    // Written before the gates' half second is over, so that no gate joins the screens compared
    // below.
    preferences.SetInt(Static::AppData::CguPrefKey, 1);
    preferences.SetInt(Static::AppData::MajorityPrefsKey, 30);
    preferences.SetInt(Static::AppData::FirstTimePrefsKey, 1);
    app.harness.Advance(1);
    app.tabBar->SelectScreen("Search");
    app.screens["Wine"]->Display(true);
    app.screens["Tasting"]->Display(true);
    app.harness.Advance(1);
    // The search tab has taken the place of Home, and the two screens opened by hand lie deeper. A
    // successful retry has to undo all of this.
    ASSERT_EQ(Shown(app), (Strings{"Search", "Tasting", "Wine"}));

    app.Respond(EanUrl + std::string("1"), {.status = 500});
    app.wines->GetWine("1", nullptr);
    app.Settle();
    ASSERT_TRUE(app.noConnectionPopup->IsDisplay());
    Engine::Button& retry = *app.noConnectionPopup->retryButton.Get();
    EXPECT_TRUE(retry.GetInteractable());

    // The delay keeps the probe running long enough to see the button disabled, and the 503 then
    // makes the retry fail.
    app.Respond(CatalogueFixture::ProbeUrl, FakeTransport::Response{.status = 503, .delay = 0.2});
    retry.Click();
    EXPECT_FALSE(retry.GetInteractable()) << "disabled while the probe runs";
    // While disabled the button's picture is darkened to half, and it returns to 1 when the button
    // is enabled again.
    EXPECT_EQ(retry.GetComponent<Engine::Image>()->GetColor().r, 0.5f);
    app.harness.Advance(0.5);
    EXPECT_TRUE(retry.GetInteractable()) << "a failed retry enables it again";
    EXPECT_TRUE(app.noConnectionPopup->IsDisplay());

    // The same address now answers with success, so the second retry takes the other path.
    app.Respond(CatalogueFixture::ProbeUrl, CatalogueScene::Online());
    retry.Click();
    app.harness.Advance(1);
    EXPECT_TRUE(app.connection->IsConnected());
    // Home alone remains: the search tab, the wine and the tasting are closed, and so is the need
    // for any gate.
    EXPECT_EQ(Shown(app), (Strings{"Home"}));
    EXPECT_EQ(SelectedTab(app), "Home");
    // After the successful retry the popup is opened by hand, to show that a new loss would find
    // the button usable and not as the last click left it.
    app.noConnectionPopup->Display(true);
    EXPECT_TRUE(retry.GetInteractable()) << "enabled again when the popup is shown again";
    EXPECT_EQ(retry.GetComponent<Engine::Image>()->GetColor().r, 1.0f);
}

} // namespace
