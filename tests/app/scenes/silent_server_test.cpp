#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "app/api/Managers/ApiManager.h"
#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "app/scenes/AppSetup.h"
#include "app/scenes/CatalogueObjects.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/SilentServer.h"
#include "tests/support/engine/TempFolder.h"
#include "tests/support/engine/UiBuilder.h"

namespace {

using namespace std::chrono_literals;

// Every remote party of the settings is a server that accepts and never answers. The start-up requests (the
// probe and the version document) end by their time limits, and the app shows what a failure gives: the
// no-connection screen for the probe, "Unable To Get version" for the document, instead of "Chargement…"
// for ever.
TEST(SilentServerTest, TheStartUpRequestsEndInTheirFailureScreens) {
    Testing::SilentServer silent;
    Testing::TempFolder data;
    const std::string config = (data.Path() / "app.json").string();
    std::ofstream(config) << R"({"ApiBaseUrl": ")" << silent.Url("/api/") << R"(", "ApiKey": "k",
        "ServerBasePath": ")"
                          << silent.Url("/") << R"(", "ProbeUrl": ")" << silent.Url("/probe") << R"(",
        "DocumentStoreUrl": ")"
                          << silent.Url("/store/") << R"(", "FileStorageUrl": ")" << silent.Url("/files/")
                          << R"(", "RequestConnectSeconds": 1, "RequestLowSpeedBytesPerSecond": 1,
        "RequestLowSpeedSeconds": 1})";

    Testing::Harness harness;
    ASSERT_EQ(AppScenes::AppSetup::Start(harness.GetRuntime(), {config, data.Path().string(), false}),
              AppScenes::AppSetup::Result::Started);
    auto& net = harness.GetRuntime().Service<Engine::Net::WebRequests>();
    auto noConnection = [] {
        auto* gui = Managers::GuiManager::Instance();
        auto* screen = gui ? gui->GetScreen(AppScenes::CatalogueObjects::NoConnectionKey) : nullptr;
        return screen && screen->IsDisplay();
    };
    harness.Step(5);
    EXPECT_FALSE(noConnection()) << "still waiting for the probe";
    const auto end = std::chrono::steady_clock::now() + 6s;
    while ((!noConnection() || !harness.Log().Contains("Unable To Get version")) &&
           std::chrono::steady_clock::now() < end) {
        net.WaitForActivity(10ms);
        harness.Step();
    }
    EXPECT_TRUE(noConnection());
    EXPECT_TRUE(harness.Log().Contains("Unable To Get version", Engine::LogLevel::Error));
}

// A picture from a server that never answers ends as a failed download (nothing shown, the owner told),
// not as a spinner for ever.
TEST(SilentServerTest, APictureDownloadEndsAsAFailure) {
    Testing::SilentServer silent;
    Testing::Harness harness;
    auto& net = harness.GetRuntime().Service<Engine::Net::WebRequests>();
    net.SetDefaultLimits({.connectSeconds = 1, .lowSpeedBytesPerSecond = 1, .lowSpeedSeconds = 1});
    Engine::Scene& scene = harness.EmptyScene("Main");
    scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
    Engine::SceneObject& object =
        Engine::RectTransform::CreateObject("Bottle", &Testing::MakeCanvas(scene, "Canvas"));
    object.AddComponent<Engine::Image>();
    auto& picture = object.AddComponent<Gui::Components::DownloadableImage>();
    int failures = 0;
    picture.onFailed = [&failures](Engine::Net::WebRequest&) { ++failures; };
    picture.SetupAndDisplay(silent.Url("/media/wines/1.png"));

    const auto end = std::chrono::steady_clock::now() + 6s;
    while (failures == 0 && std::chrono::steady_clock::now() < end) {
        net.WaitForActivity(10ms);
        harness.Step();
    }
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(picture.GetDisplayState(), Gui::Components::DownloadableImage::DisplayState::Error);
    EXPECT_EQ(picture.GetImage()->GetSprite(), nullptr);
    Static::DownloadedAssets::Clear();
}

} // namespace
