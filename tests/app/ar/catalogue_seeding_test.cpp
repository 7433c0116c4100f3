#include "app/ar/Datasets/JsonCatalogueManager.h"
#include "app/core/Static/AppData.h"
#include "engine/json/JsonDocument.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The backend executable stores the editions the build drew; the app fetches a scene description from it.
TEST(CatalogueSeeding, TheAppFetchesTheSceneDescriptionTheBuildDrew) {
    const std::filesystem::path drawn = std::filesystem::path(ZEV21_BINARY_DIR) / "catalogue";
    ASSERT_TRUE(std::filesystem::exists(drawn / "national.json")) << "zev21-catalogue runs in the build";
    Testing::LocalBackend backend;
    ASSERT_TRUE(backend.IsRunning());

    httplib::Client client("127.0.0.1", backend.Port());
    for (const std::string path :
         {"JsonSceneData21/regional.json", "Catalogues21/national.pdf",
          "Catalogues21/regional/regional-couverture.png", "Catalogues21/national/national-p01.png"}) {
        auto meta = client.Get("/files/meta/zev21/" + path);
        ASSERT_TRUE(meta && meta->status == 200) << path;
        EXPECT_EQ(Engine::Json::JsonDocument::Parse(meta->body)["cacheControl"].GetString(), "0") << path;
    }

    Testing::TempFolder data;
    Testing::Harness harness;
    Static::AppSettings settings;
    settings.FileStorageUrl = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/files/";
    settings.CloudStorageRoot = "zev21";
    Static::AppData::SetSettings(settings);
    Engine::Application::Settings app;
    app.dataDir = data.Path().string();
    harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
    JsonCatalogueManager* manager = nullptr;
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        manager = &scene.CreateObject("JsonCatalogueManager").AddComponent<JsonCatalogueManager>();
    });
    harness.Step();
    manager->GetJson("national");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!harness.Log().Contains("national downloaded successfully") &&
           std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        harness.GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
            std::chrono::milliseconds(5));
    }
    EXPECT_EQ(Read(manager->GetJsonPath("national")), Read(drawn / "national.json"));
    Static::AppData::SetSettings({});
}

} // namespace
