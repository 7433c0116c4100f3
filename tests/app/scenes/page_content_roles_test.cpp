// The pages of the catalogue the build drew, filmed by the virtual camera, get their content from the roles
// the AR scene gives its targets: the bundle the build made for a "p01" page, the panels of the edition's
// scene description for the others.
#include "app/scenes/PageContentRoles.h"

#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/SceneData/SceneDatas.h"
#include "app/arcontent/TargetContent/AssetBundleLoaderHandler.h"
#include "app/arcontent/TargetContent/JsonSceneElementHandler.h"
#include "app/core/Static/AppData.h"
#include "engine/bundles/ContentBundles.h"
#include "engine/json/JsonDocument.h"
#include "engine/media/VideoPlayer.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/render/MeshRenderer.h"
#include "tests/app/ar/DrawnDataSets.h"
#include "tests/app/ar/FilmedPage.h"
#include "tests/app/arcontent/ArContentFixture.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Engine::Net::HttpMethod;

// Everything the build drew is read from here: the page pictures, the scene description and the
// page's bundle.
const fs::path Drawn = fs::path(ZEV21_BINARY_DIR) / "catalogue";
// Prefix shared by the settings and the prepared answers, so the addresses the app builds match
// those the fake transport knows.
constexpr const char* Storage = "http://files.test/files/";

// SetUp lays out the data folder, the settings and the prepared answers; Film then builds the
// scene and runs it until the filmed page has had time to get its content. A test calls Film
// before Page, because the manager exists only from then on.
struct PageContentRolesTest : Testing::ArContentFixture {
    Testing::TempFolder data;
    std::shared_ptr<Engine::Net::FakeTransport> transport = std::make_shared<Engine::Net::FakeTransport>();
    Sdk::Ar::ArSession* session = nullptr;
    ImageTargetManager* manager = nullptr;

    void SetUp() override {
        Testing::UseDataFolderWith(harness.GetRuntime(), data, {"national"});
        // Comes after the data folder is set up, because LocalPath gives the place where the app
        // will look for the edition's description.
        fs::copy_file(Drawn / "national.json", SceneData::SceneDatas::LocalPath("national"));
        auto& requests = harness.GetRuntime().Service<Engine::Net::WebRequests>();
        // From here on requests are answered from memory, and the bundle store installed next uses
        // the same request service.
        requests.SetTransport(transport);
        Engine::Bundles::ContentBundles::Install(requests, data / "bundles");
        Static::AppSettings settings;
        settings.FileStorageUrl = Storage;
        settings.CloudStorageRoot = "zev21";
        Static::AppData::SetSettings(settings);
        // Path of the bundle in the storage. It appears in both prepared answers and begins with
        // the CloudStorageRoot set above, so the two have to change together.
        const std::string object = "zev21/AssetBundles21/Android/ZEV21_national-p01";
        // A bundle takes two requests: the answer under "meta/" carries a downloadUrl, which
        // points to the same object under "data/". The second answer holds the real bytes of the
        // built bundle.
        transport->Respond(HttpMethod::Get, std::string(Storage) + "meta/" + object,
                           {.body = R"({"name": "ZEV21_national-p01", "path": ")" + object +
                                    R"(", "cacheControl": "0", "downloadUrl": ")" + Storage + "data/" +
                                    object + R"("})"});
        transport->Respond(HttpMethod::Get, std::string(Storage) + "data/" + object,
                           {.body = Testing::ReadFileBytes(Drawn / "AssetBundles21/ZEV21_national-p01")});
        // The base fixture is set up last, when the settings and the answers are already in place.
        ArContentFixture::SetUp();
    }
    // The settings are static and outlive the fixture, so they are put back to their defaults for
    // the tests that follow.
    void TearDown() override { Static::AppData::SetSettings({}); }

    // The page targets of the national edition, the session filming `picture` straight on.
    void Film(const std::string& picture) {
        // The picture's name is captured by value, so the scene builder doesn't depend on the
        // caller's string. The builder also fills session and manager, which the rest of this
        // method uses.
        harness.BuildScene("Pages", [this, picture](Engine::Scene& scene) {
            scene.CreateObject("AssetBundleManager").AddComponent<AssetBundles::AssetBundleManager>();
            session = &Testing::FilmedPage(scene, Drawn / picture);
            manager = &scene.CreateObject("ImageTargetManager").AddComponent<ImageTargetManager>();
            manager->arSession = session;
            // The roles are installed before the data set is loaded, so they are known when the
            // page targets are created. The callback holds its own copy of the look instead of
            // reaching back into the fixture.
            AppScenes::PageContentRoles::Install(*manager, [shown = look] { return shown; });
        });
        harness.Step();
        // Empty means that the callback never ran, which is different from a load that failed.
        // Since it is checked right after the call, the answer has to come before the load
        // returns.
        std::optional<bool> loaded;
        manager->LoadDataSetAssetFromXml("national", ImageTargetType::AssetBundle,
                                         [&](bool ok) { loaded = ok; });
        ASSERT_EQ(loaded, true);
        // Waiting for the tracker after each frame keeps the result independent of the machine's
        // speed: what it finds for one frame is ready for the next. The 30 rounds leave room for
        // detection, then for loading the content.
        for (int i = 0; i < 30; ++i) {
            harness.Step();
            session->GetObjectTracker().WaitIdle();
        }
    }
    // The name must be that of a target in the loaded data set.
    Engine::SceneObject& Page(const std::string& name) const {
        auto* page = manager->GetSceneObject().Find(name);
        EXPECT_NE(page, nullptr) << name;
        return *page;
    }
    // How many panels the edition's scene description gives the page.
    static std::size_t DescribedPanels(const std::string& page) {
        // The expected number is read from the same description the app uses, so a redrawn
        // catalogue needs no change here. A page without a description gives 0.
        auto description = Engine::Json::JsonDocument::Parse(Testing::ReadFileBytes(Drawn / "national.json"));
        for (const auto& element : description["sceneElements"].Items())
            if (element["imageTargetName"].GetString() == page) return element["content"].Size();
        return 0;
    }
};

TEST_F(PageContentRolesTest, EachPageGetsTheHandlerOfItsRole) {
    Film("national/national-p03.png");
    for (const std::string name : {"national-p01", "national-p02", "national-p03", "national-p39"}) {
        // Each page must have one handler and lack the other: national-p01 the bundle loader and
        // no panel handler, national-p02 the reverse.
        const bool bundle = name == "national-p01";
        EXPECT_EQ(Page(name).GetComponent<ArContent::AssetBundleLoaderHandler>() != nullptr, bundle) << name;
        auto* panels = Page(name).GetComponent<ArContent::JsonSceneElementHandler>();
        ASSERT_EQ(panels != nullptr, !bundle) << name;
        if (panels) {
            EXPECT_EQ(panels->displayReferences, look) << name;
        }
    }
}

TEST_F(PageContentRolesTest, AFilmedPageShowsItsContent) {
    Film("national/national-p03.png");
    const auto panels = Page("national-p03").GetComponentsInChildren<ArWineDisplay>(true);
    // Guards the comparison below: with no panel described, 0 would equal 0 and the loop would
    // check nothing.
    ASSERT_GT(DescribedPanels("national-p03"), 0u);
    EXPECT_EQ(panels.size(), DescribedPanels("national-p03"));
    // The edition names backgrounds and regions the panel look carries.
    for (auto* panel : panels) {
        EXPECT_NE(panel->backgroundMeshRenderer->GetMaterial(), nullptr) << panel->datas.background;
        // A map still on the look's default region material fails, so every panel's region must
        // have led to a material of its own.
        EXPECT_NE(panel->mapMeshRenderer->GetMaterial(), look->defaultRegionMaterial) << panel->datas.region;
    }
    // The page already has its handler, as the roles test shows; its children come only when it is
    // filmed.
    EXPECT_EQ(Page("national-p02").GetChildCount(), 0u) << "a page not filmed has nothing yet";
    // The host records each change of the background, and only the latest one matters here.
    EXPECT_EQ(host->background.back(), false) << "the viewfinder hides over a tracked page";
}

TEST_F(PageContentRolesTest, TheFilmedFirstPageShowsItsBundle) {
    Film("national/national-p01.png");
    Engine::SceneObject& page = Page("national-p01");
    auto* handler = page.GetComponent<ArContent::AssetBundleLoaderHandler>();
    ASSERT_NE(handler, nullptr);
    // The name is "ZEV21_" followed by the target's name. It is also the last part of the object
    // path in SetUp, which is how the prepared answers are found.
    EXPECT_EQ(handler->assetBundleName, "ZEV21_national-p01");
    ASSERT_TRUE(handler->currentContent);
    // The content pointer alone would not show what was loaded; a video player under the page
    // shows that the bundle's objects were really created there.
    EXPECT_FALSE(page.GetComponentsInChildren<Engine::Media::VideoPlayer>(true).empty());
    EXPECT_TRUE(host->errors.empty());
}

} // namespace
