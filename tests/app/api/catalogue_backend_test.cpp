// Against the local backend executable, started on a free port over a fresh data folder: the start-up
// probe, free-text and EAN lookups, and stock statuses of every kind.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/StockStatusManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/Screen.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/ScreenObjects.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <set>

namespace {

using Managers::StockStatus;
using Managers::WineManager;
using Results = std::shared_ptr<const WineManager::WineList>;

// One backend process serves the whole suite, while every test builds its own harness and scene
// and so starts with new managers. The raw pointers refer to components of that scene and are
// filled in by SetUp.
struct CatalogueBackendTest : ::testing::Test {
    static inline std::unique_ptr<Testing::LocalBackend> backend;
    Testing::Harness harness;
    Managers::ApiManager* api = nullptr;
    WineManager* wines = nullptr;
    Managers::StockStatusManager* stock = nullptr;
    Managers::InternetConnectionManager* connection = nullptr;

    // Runs once before the first test of the suite, so the cost of starting the executable is paid
    // once; the matching reset ends it after the last test.
    static void SetUpTestSuite() { backend = std::make_unique<Testing::LocalBackend>(); }
    static void TearDownTestSuite() { backend.reset(); }

    void SetUp() override {
        // An ASSERT in SetUp also keeps the test body from running, so no test goes on with null
        // managers.
        ASSERT_GT(backend->Port(), 0) << "the backend did not start";
        auto settings = Static::AppSettings::Load(std::string(ZEV21_SOURCE_DIR) + "/config/app.json");
        // The loop goes over pointers so that the addresses are rewritten in place inside
        // settings. This has to be done before SetSettings, which hands them to the app.
        for (std::string* url :
             {&settings.ApiBaseUrl, &settings.ServerBasePath, &settings.ProbeUrl, &settings.DocumentStoreUrl,
              &settings.FileStorageUrl, &settings.ReservationSiteUrl})
            *url = backend->OnPort(*url);
        // Set before the scene is built, so the managers created below find the local addresses
        // from their first request on.
        Static::AppData::SetSettings(settings);
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            // The connection manager is told the keys of the first two screens further down, and
            // looks for them by these names.
            for (const char* key : {"NoConnection", "NoConnectionPopup", "Wine", "Tasting"})
                Testing::MakeScreen<Gui::Screen::Base::Screen>(scene, key);
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
            api = &scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
            wines = &scene.CreateObject("WineManager").AddComponent<WineManager>();
            stock = &scene.CreateObject("Stock").AddComponent<Managers::StockStatusManager>();
            connection =
                &scene.CreateObject("Connection").AddComponent<Managers::InternetConnectionManager>();
            connection->internetConnectionScreenKey = "NoConnection";
            connection->internetConnectionPopupKey = "NoConnectionPopup";
        });
        // Both start-up requests have to be through before a test begins: the probe that reports
        // the connection, and the one that gives the stock manager its address. Without this wait
        // a test would mix its own lookups with the start-up traffic.
        ASSERT_TRUE(RunUntil([&] { return connection->IsConnected() && stock->IsInitialized(); }));
    }
    // The settings are static and would outlive this fixture, so they are emptied for the tests
    // that follow.
    void TearDown() override { Static::AppData::SetSettings({}); }

    bool RunUntil(const std::function<bool()>& done) { return harness.RunUntil(done); }
    // Turns a lookup with a callback into a plain return value by running frames until it answers.
    // The optional tells "no answer yet" from an answer that is null, which means the lookup
    // failed. After a wait without an answer the expectation fails and the result is null too, so
    // callers assert on it before use.
    Results Lookup(const std::function<void(WineManager::WinesCallback)>& lookup) {
        std::optional<Results> answer;
        lookup([&](Results list) { answer = std::move(list); });
        EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }));
        return answer.value_or(nullptr);
    }
};

TEST_F(CatalogueBackendTest, TheStartUpProbeFindsThePage) {
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_FALSE(Managers::GuiManager::Instance()->GetScreen("NoConnection")->IsDisplay());
}

TEST_F(CatalogueBackendTest, AFreeTextSearchWithAccentsAndSpacesFindsTheWinesOfThoseWords) {
    // A fair wine whose appellation has an accented letter and several words, typed as it is written.
    Results fair = Lookup([&](auto cb) { wines->SearchWineWithCustomQuery("", cb); });
    // Null would mean a failed lookup; the loop below needs a list.
    ASSERT_TRUE(fair);
    std::shared_ptr<API::Interfaces::IWineObject> target;
    for (const auto& wine : *fair) {
        const std::string appellation = wine->GetAppellation();
        // Both conditions are needed to exercise the address: a space has to be escaped, and an
        // accent has to be removed. "Côte Rôtie" passes, as it becomes "Cote Rotie" and so differs
        // from itself; "Alsace" fails both.
        if (appellation.find(' ') != std::string::npos &&
            WineManager::RemoveDiacritics(appellation) != appellation) {
            target = wine;
            break;
        }
    }
    ASSERT_TRUE(target) << "the sample catalogue has accented appellations of several words";
    const std::string text = target->GetAppellation();
    Results found = Lookup([&](auto cb) { wines->SearchWine(text, cb); });
    ASSERT_TRUE(found);
    std::set<int> ids;
    for (const auto& wine : *found) {
        ids.insert(wine->GetId());
        EXPECT_TRUE(std::static_pointer_cast<API::Models::Wine>(wine)->zev21) << "only the fair's wines";
    }
    EXPECT_TRUE(ids.contains(target->GetId())) << text;
    // Accents are removed before the text goes into the address, so the two spellings lead to one
    // address and one cache entry.
    Results unaccented = Lookup([&](auto cb) { wines->SearchWine(WineManager::RemoveDiacritics(text), cb); });
    ASSERT_TRUE(unaccented);
    EXPECT_EQ(unaccented->size(), found->size()) << "the same URL: answered from the cache";
}

TEST_F(CatalogueBackendTest, AnEanLookupFindsThatBottle) {
    // An empty query asks for 200 random wines, so the bottle checked here can change from run to
    // run.
    Results some = Lookup([&](auto cb) { wines->SearchWineWithCustomQuery("", cb); });
    ASSERT_TRUE(some && !some->empty());
    const auto expected = some->front();
    Results found = Lookup([&](auto cb) { wines->GetWine(expected->GetEan(), cb); });
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front()->GetId(), expected->GetId());
    EXPECT_EQ(found->front()->GetDisplayName(), expected->GetDisplayName());
    // An EAN that matches nothing is a successful lookup: the list is there but empty, not null.
    Results none = Lookup([&](auto cb) { wines->GetWine("0000000000000", cb); });
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST_F(CatalogueBackendTest, StockStatusesOfEveryKindAndA404ReadAsShopOnly) {
    Results fair = Lookup([&](auto cb) { wines->SearchWineWithCustomQuery("", cb); });
    ASSERT_TRUE(fair);
    // Asks for one bottle and waits for its answer before returning, so lookups here never
    // overlap. It uses EXPECT because ASSERT returns without a value and cannot be used in a
    // lambda that returns one. A lookup without an answer counts as Unknown.
    const auto ask = [&](const std::string& ean) {
        std::optional<StockStatus> status;
        stock->GetStockStatusForEan(ean, [&](StockStatus s) { status = s; });
        EXPECT_TRUE(RunUntil([&] { return status.has_value(); })) << ean;
        return status.value_or(StockStatus::Unknown);
    };
    // One bottle after the other until each level has been seen.
    std::map<StockStatus, int> kinds;
    // Stops once three different statuses were seen. Any status outside the expected three would
    // take one of these places: with Available, LowStok and Unknown the loop ends, and the check
    // for Unavailable fails.
    for (const auto& wine : *fair) {
        ++kinds[ask(wine->GetEan())];
        if (kinds.size() == 3) break;
    }
    // Reading with [] adds a missing status with the value 0. That is harmless here, but inside
    // the loop it would change the size the loop stops on.
    EXPECT_GT(kinds[StockStatus::Available], 0);
    EXPECT_GT(kinds[StockStatus::LowStok], 0);
    EXPECT_GT(kinds[StockStatus::Unavailable], 0);
    EXPECT_EQ(kinds[StockStatus::Unknown], 0);
    EXPECT_EQ(ask("1234567890123"), StockStatus::ShopOnly) << "not a bottle of the catalogue: 404";
}

TEST_F(CatalogueBackendTest, TwoHundredStockLookupsAtOnceAreAllAnswered) {
    Results fair = Lookup([&](auto cb) { wines->SearchWineWithCustomQuery("", cb); });
    ASSERT_TRUE(fair);
    // Makes the indexes 0 to 199 valid before the loop uses them.
    ASSERT_GE(fair->size(), 200u);
    int answered = 0, unknown = 0;
    for (std::size_t i = 0; i < 200; ++i)
        stock->GetStockStatusForEan((*fair)[i]->GetEan(), [&](StockStatus s) {
            ++answered;
            // The comparison adds 1 for Unknown and 0 otherwise, so a single failed lookup among
            // the 200 shows up in the total.
            unknown += s == StockStatus::Unknown;
        });
    // All 200 lookups have been asked for before the first frame of this wait, so they are
    // outstanding together rather than one after the other.
    EXPECT_TRUE(RunUntil([&] { return answered == 200; }));
    EXPECT_EQ(unknown, 0) << "none timed out";
}

} // namespace
