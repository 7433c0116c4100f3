/*
 * Runs the asset bundle manager against scripted storage and checks when it downloads, what
 * version it records and what it reports. A request reads the metadata first, whose cacheControl
 * gives the online version and whose downloadUrl gives the address of the data. The manager then
 * downloads the bundle or lets the engine's cache answer, and the callbacks fill an Outcome. Data
 * folder, cache and transport last for a whole test while Run() replaces the manager, so a
 * recorded version reaches the next run only through SaveData().
 */
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/core/Static/AppData.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "tests/engine/bundles/BundleFixture.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using AssetBundles::AssetBundleManager;
using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;

constexpr const char* Name = "ZEV21_test"; // the fixture bundle's own name
// Follows from the settings in SetUp: FileStorageUrl, then "meta/", then the root "zev21" and the
// bundle's path. Changing either setting would leave the scripted reply unmatched.
constexpr const char* MetaUrl = "http://files.test/files/meta/zev21/AssetBundles21/Android/ZEV21_test";
constexpr const char* DataUrl = "http://files.test/files/data/zev21/AssetBundles21/Android/ZEV21_test";

// The version travels as text in cacheControl, which lets a test store something that is not a
// number.
std::string Metadata(const std::string& cacheControl) {
    return R"({"name": "ZEV21_test", "path": "zev21/AssetBundles21/Android/ZEV21_test", "cacheControl": ")" +
           cacheControl + R"(", "downloadUrl": ")" + DataUrl + R"("})";
}

// A manager in a scene over a data folder, its storage answered by a scripted transport; each Run() is one
// run of the app over the same folder and bundle cache.
struct AssetBundleManagerTest : testing::Test {
    Testing::Harness harness;
    Testing::TempFolder folder;
    std::shared_ptr<FakeTransport> transport = std::make_shared<FakeTransport>();
    AssetBundleManager* manager = nullptr;

    // Application, transport, bundle cache and settings are all in place before Run() creates the
    // manager, so it starts with the temporary folder and the scripted storage.
    void SetUp() override {
        Engine::Application::Settings app;
        app.dataDir = folder.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        auto& requests = harness.GetRuntime().Service<Engine::Net::WebRequests>();
        requests.SetTransport(transport);
        Engine::Bundles::ContentBundles::Install(requests, folder / "bundles");
        Static::AppSettings settings;
        settings.FileStorageUrl = "http://files.test/files/";
        settings.CloudStorageRoot = "zev21";
        Static::AppData::SetSettings(settings);
        transport->Respond(HttpMethod::Get, DataUrl,
                           {.body = Testing::BundleFixture::Pack(Testing::BundleFixture::GoodFiles())});
        Run();
    }
    // The settings are static and would otherwise carry over into later tests.
    void TearDown() override { Static::AppData::SetSettings({}); }

    void Run() {
        // Static, so the scene names stay distinct across runs and across tests in the same
        // process.
        static int runs = 0;
        harness.BuildScene("Run" + std::to_string(++runs), [this](Engine::Scene&) {
            manager = &Engine::SceneObject::Create("AssetBundleManager").AddComponent<AssetBundleManager>();
        });
        harness.Step();
    }
    void Stored(const std::string& cacheControl) {
        transport->Respond(HttpMethod::Get, MetaUrl, {.body = Metadata(cacheControl)});
    }
    std::size_t Downloads() const {
        std::size_t count = 0;
        // Counts from the start of the test, over all runs, and includes requests that failed.
        for (const auto& sent : transport->Sent()) count += sent.url == DataUrl;
        return count;
    }

    struct Outcome {
        bool called = false;
        AssetBundleManager::Bundle bundle;
        std::vector<float> progress;
    };
    std::shared_ptr<Outcome> Get(int frames = 30) {
        // Shared with both callbacks, so a report that arrives after Get has returned still has
        // somewhere to go.
        auto outcome = std::make_shared<Outcome>();
        manager->GetAssetBundle(
            Name,
            [outcome](AssetBundleManager::Bundle bundle) {
                EXPECT_FALSE(outcome->called) << "called once";
                outcome->called = true;
                outcome->bundle = std::move(bundle);
            },
            [outcome](float p) { outcome->progress.push_back(p); });
        // With frames at 0 the outcome shows only what happened inside the call itself.
        harness.Step(frames);
        return outcome;
    }
};

TEST_F(AssetBundleManagerTest, VersionsDecideWhetherTheBundleIsDownloaded) {
    // First run: stored "4" is online version 5, the device knows none.
    Stored("4");
    // -1 means that no version is recorded, which differs from a recorded version 0.
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), -1);
    auto first = Get();
    ASSERT_TRUE(first->bundle);
    EXPECT_EQ(first->bundle->GetName(), Name);
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), 5);
    EXPECT_EQ(Downloads(), 1u);
    ASSERT_FALSE(first->progress.empty());
    EXPECT_EQ(first->progress.back(), 1.0f);
    EXPECT_TRUE(harness.Log().Contains("New Assetbundle version found -> Download"));
    // Writes the record to the data folder; the manager of the next run is a new object and can
    // only read it from there.
    manager->SaveData();

    // Next run, same stored value: up to date, answered by the engine's cache.
    Run();
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), 5) << "read back from the saved file";
    auto again = Get();
    ASSERT_TRUE(again->bundle);
    // Still one download in total: stored "4" means online version 5, which equals the recorded 5.
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_TRUE(harness.Log().Contains("Assetbundle UpToDate"));

    // The stored value raised: downloaded again and recorded one above.
    Stored("5");
    Run();
    auto moved = Get();
    ASSERT_TRUE(moved->bundle);
    EXPECT_EQ(Downloads(), 2u);
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), 6);
}

TEST_F(AssetBundleManagerTest, AVersionThatIsNoNumberCountsAsZero) {
    Stored("max-age=60");
    auto first = Get();
    ASSERT_TRUE(first->bundle);
    // Text that can't be read as a number gives 0 itself, without the one that is added to a
    // number: "0" would give 1.
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), 0);
    // Records version 3 by hand, above the online 0, to show that the next request doesn't lower
    // it.
    manager->OnAssetBundleDownloaded(first->bundle, 3, {});
    Get();
    EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), 3) << "a record above the online version stays";
}

TEST_F(AssetBundleManagerTest, TheSameBundleAskedTwiceInARunLoadsOnce) {
    Stored("0");
    auto first = Get();
    ASSERT_TRUE(first->bundle);
    const std::size_t sent = transport->Sent().size();
    // No frames are run, so the answer must come from the bundle already loaded in this run.
    auto second = Get(0);
    EXPECT_TRUE(second->called) << "answered before the call returns";
    EXPECT_EQ(second->bundle, first->bundle);
    EXPECT_TRUE(second->progress.empty());
    EXPECT_EQ(transport->Sent().size(), sent) << "no network, no version check";
}

TEST_F(AssetBundleManagerTest, AFailedDownloadIsReportedAndRecordsNothing) {
    struct Case {
        const char* what;
        FakeTransport::Response data;
    };
    const Case cases[] = {
        {"server error", {.status = 500}},
        {"no connection", FakeTransport::Failure(Engine::Net::NetworkError::NoConnection)},
        {"not a bundle", {.body = "<html>maintenance</html>"}},
    };
    Stored("2");
    // All cases share one manager. Each must leave the version at -1, so an earlier failure can't
    // make a later case look up to date.
    for (const Case& c : cases) {
        transport->Respond(HttpMethod::Get, DataUrl, c.data);
        auto outcome = Get();
        EXPECT_TRUE(outcome->called) << c.what;
        EXPECT_FALSE(outcome->bundle) << c.what;
        EXPECT_EQ(manager->GetLocalAssetBundleVersion(Name), -1) << c.what;
        // The progress reports stop with the request.
        const std::size_t reports = outcome->progress.size();
        // Lets more frames pass to catch a progress report that would outlive the failed request.
        harness.Advance(1);
        EXPECT_EQ(outcome->progress.size(), reports) << c.what;
    }
}

TEST_F(AssetBundleManagerTest, NoDownloadAddressCompletesWithNothing) {
    // Without metadata there is no download address, so the callback still has to come, with an
    // empty bundle and no progress.
    transport->Respond(HttpMethod::Get, MetaUrl, {.status = 404});
    auto outcome = Get();
    EXPECT_TRUE(outcome->called);
    EXPECT_FALSE(outcome->bundle);
    EXPECT_EQ(Downloads(), 0u);
    EXPECT_TRUE(outcome->progress.empty());
    EXPECT_TRUE(harness.Log().Contains("Target url = "));
}

TEST_F(AssetBundleManagerTest, DisablingUnloadsEveryBundleWithItsObjects) {
    Stored("0");
    auto outcome = Get();
    ASSERT_TRUE(outcome->bundle);
    // Makes one live object from the bundle, so that the unloading below has something to destroy.
    ASSERT_TRUE(Engine::Instantiate(*outcome->bundle->GetMainTemplate()));
    EXPECT_EQ(outcome->bundle->LiveInstanceCount(), 1u);
    manager->SetEnabled(false);
    harness.Step();
    // The outcome still holds the bundle here, so being unloaded is a state of the bundle and
    // doesn't depend on its last holder letting go.
    EXPECT_FALSE(outcome->bundle->IsLoaded());
    EXPECT_EQ(outcome->bundle->LiveInstanceCount(), 0u);
    EXPECT_TRUE(harness.Log().Contains("All asset bundle Unloaded"));
}

} // namespace
