/*
 * Checks from end to end that the content drawn by the build reaches the app through a local
 * backend. Each test starts a backend, points the app's static settings and a temporary data
 * folder at it, and only then builds the scene with the manager under test. The tests first ask
 * the storage over plain HTTP whether the objects are there, then let the app fetch them while
 * frames are stepped. The settings are static, so each test resets them at its end.
 */
#include "app/ar/Datasets/JsonCatalogueManager.h"
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "app/arcontent/TargetContent/WineSheetScanHost.h"
#include "app/core/Static/AppData.h"
#include "backend/catalogue/SampleCatalogue.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/json/JsonDocument.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "engine/scene3d/BoxCollider.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

// Reads in binary mode so that two files can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The app's settings and data folder pointed at `backend`.
void PointAppAt(Testing::Harness& harness, const Testing::LocalBackend& backend,
                const Testing::TempFolder& data) {
    // The port is known only once the backend runs, so the address is put together here rather
    // than fixed.
    Static::AppSettings settings;
    settings.FileStorageUrl = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/files/";
    settings.CloudStorageRoot = "zev21";
    Static::AppData::SetSettings(settings);
    Engine::Application::Settings app;
    app.dataDir = data.Path().string();
    harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
}

// Steps the app until `done` holds; false after 15 s.
bool StepUntil(Testing::Harness& harness, const std::function<bool()>& done) {
    // The condition is tested before the clock, so one that already holds returns true without a
    // frame being stepped. The short wait on network activity keeps the loop from spinning while a
    // transfer is under way.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.Step();
        harness.GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
            std::chrono::milliseconds(5));
    }
    return true;
}

// The backend executable stores the editions the build drew; the app fetches a scene description from it.
TEST(CatalogueSeeding, TheAppFetchesTheSceneDescriptionTheBuildDrew) {
    const std::filesystem::path drawn = std::filesystem::path(ZEV21_BINARY_DIR) / "catalogue";
    // The comparison at the end reads a missing file as empty, so the drawn file has to be known
    // to exist before its bytes can prove anything.
    ASSERT_TRUE(std::filesystem::exists(drawn / "national.json")) << "zev21-catalogue runs in the build";
    Testing::LocalBackend backend;
    ASSERT_TRUE(backend.IsRunning());

    httplib::Client client("127.0.0.1", backend.Port());
    // One object of each kind is asked for: a scene description, a printed catalogue, a cover and
    // a page. The request goes to the metadata, whose cacheControl text carries the version, "0"
    // for freshly stored content.
    for (const std::string path :
         {"JsonSceneData21/regional.json", "Catalogues21/national.pdf",
          "Catalogues21/regional/regional-couverture.png", "Catalogues21/national/national-p01.png"}) {
        auto meta = client.Get("/files/meta/zev21/" + path);
        ASSERT_TRUE(meta && meta->status == 200) << path;
        EXPECT_EQ(Engine::Json::JsonDocument::Parse(meta->body)["cacheControl"].GetString(), "0") << path;
    }

    Testing::TempFolder data;
    Testing::Harness harness;
    PointAppAt(harness, backend, data);
    JsonCatalogueManager* manager = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        manager = &scene.CreateObject("JsonCatalogueManager").AddComponent<JsonCatalogueManager>();
    });
    // The manager gets one frame to start before it is asked for anything.
    harness.Step();
    manager->GetJson("national");
    // GetJson is given no callback here, so the log line serves as the sign that the download
    // ended. If it never comes, the comparison below fails, because the local file is then not the
    // drawn one.
    StepUntil(harness, [&] { return harness.Log().Contains("national downloaded successfully"); });
    EXPECT_EQ(Read(manager->GetJsonPath("national")), Read(drawn / "national.json"));
    Static::AppData::SetSettings({});
}

// Each edition's page with 3-D content has its bundle in storage under the name the page asks for; the app
// obtains it through its bundle store, and the content plays a clip and opens a wine of the catalogue.
TEST(CatalogueSeeding, TheAppGetsEachEditionsPageBundle) {
    Testing::LocalBackend backend;
    ASSERT_TRUE(backend.IsRunning());
    Testing::TempFolder data;
    Testing::Harness harness;
    PointAppAt(harness, backend, data);
    auto& requests = harness.GetRuntime().Service<Engine::Net::WebRequests>();
    // The bundle store is set up with the runtime's own web requests and a folder inside the
    // test's data folder, before the manager that obtains bundles through it is created.
    Engine::Bundles::ContentBundles::Install(requests, data / "bundles");
    AssetBundles::AssetBundleManager* manager = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        manager = &scene.CreateObject("AssetBundleManager").AddComponent<AssetBundles::AssetBundleManager>();
    });
    harness.Step();

    // The codes of the sample wines, used below to tell whether an object in the content leads to
    // a wine that the catalogue really has.
    std::set<std::string> eans;
    for (const auto& wine : Backend::SampleCatalogue::Generate(21)) eans.insert(wine.ean);
    httplib::Client client("127.0.0.1", backend.Port());
    for (const std::string page : {"national-p01", "regional-p01"}) {
        // The name comes from the app's own code, so a backend that stores the bundle under
        // another name fails the metadata request below.
        const std::string name = ArContent::AssetBundleLoaderHandler::BundleNameOf(page);
        auto meta = client.Get("/files/meta/zev21/AssetBundles21/Android/" + name);
        ASSERT_TRUE(meta && meta->status == 200) << name;
        EXPECT_EQ(Engine::Json::JsonDocument::Parse(meta->body)["cacheControl"].GetString(), "0") << name;

        // Two levels are kept apart: an empty optional means no answer yet, while an optional
        // holding a null bundle means the answer was a failure. That is why has_value() ends the
        // wait and *got is checked after it.
        std::optional<AssetBundles::AssetBundleManager::Bundle> got;
        manager->GetAssetBundle(name, [&](AssetBundles::AssetBundleManager::Bundle b) { got = b; }, {});
        ASSERT_TRUE(StepUntil(harness, [&] { return got.has_value(); })) << name;
        ASSERT_TRUE(*got) << name;
        EXPECT_EQ((*got)->GetName(), name);
        // The message calls front() on the error list, which is fine because GoogleTest evaluates
        // it only when the check fails, that is, when the list has an entry.
        EXPECT_TRUE((*got)->GetErrors().empty()) << (*got)->GetErrors().front();
        EXPECT_EQ(manager->GetLocalAssetBundleVersion(name), 1) << "stored version 0, one up on the device";
        ASSERT_NE((*got)->GetMainTemplate(), nullptr) << name;
        Engine::SceneObject* content = Engine::Instantiate(*(*got)->GetMainTemplate());
        ASSERT_NE(content, nullptr);
        EXPECT_FALSE(content->GetComponentsInChildren<Engine::Media::VideoPlayer>(true).empty()) << name;
        // One matching collider is enough. A name that yields no EAN is skipped, and an EAN counts
        // only if it is among the sample wines.
        bool opensAWine = false;
        for (auto* collider : content->GetComponentsInChildren<Engine::BoxCollider>(true))
            if (auto ean = ArContent::WineSheetScanHost::EanOfContent(collider->GetSceneObject().GetName()))
                opensAWine = opensAWine || eans.contains(*ean);
        EXPECT_TRUE(opensAWine) << name << ": a tap on it opens a wine of the catalogue";
    }
    Static::AppData::SetSettings({});
}

} // namespace
