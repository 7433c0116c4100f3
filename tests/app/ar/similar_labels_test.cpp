// The similar labels as a shopper meets them: the AR scene on a real AR session filming a bottle, the
// recognition service (scripted) naming a label that looks like others, the list of those wines, then a
// wine picked in it or the list closed.
#include "app/api/ApiHelpers.h"
#include "app/ar/Managers/ArManager.h"
#include "app/ar/Session/ArPlatform.h"
#include "app/ar/Session/SessionPlatform.h"
#include "app/arcontent/Panels/WineArPanelBuilder.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/gui/Screen/ArScene/SimilarTargetsScreen.h"
#include "app/lists/History/HistoryManager.h"
#include "app/scenes/ScannerView.h"
#include "backend/recognition/LabelPicture.h"
#include "engine/ui/Text.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "tests/support/app/CatalogueScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Prefix of the recognition address: the scripted reply and Queries() both build the same URL from
// it, so they have to change together.
constexpr const char* Base = "http://catalogue.test/api/";
constexpr const char* Seen = "3760000000017";
const std::vector<std::string> LookAlikes{"3760000000024", "3760000000031"};

// Gives a search reply as a JSON array holding one wine. Wines(2, "3760000000024") yields id 2,
// that EAN and the libelle "Château 2", so each scripted wine has a display name of its own.
std::string Wines(int id, const std::string& ean) {
    return R"([{"id": )" + std::to_string(id) + R"(, "ean": ")" + ean + R"(", "libelle": "Château )" +
           std::to_string(id) + R"("}])";
}

struct SimilarLabelsTest : ::testing::Test {
    Testing::CatalogueScene app;
    Engine::Scene* arScene = nullptr;
    Managers::ArManager* ar = nullptr;
    Gui::Screen::ArScene::SimilarTargetsScreen* similar = nullptr;
    std::vector<std::string> history;

    // Scripts the replies before the scene is built, so the first query already finds an answer.
    // The metadata is JSON text inside a JSON string, hence the escaped quotes. Its similarTarget
    // list holds Seen itself and both look-alikes, which makes three wines to show.
    void SetUp() override {
        // The service names the label and, in its metadata, the wines whose labels look like it.
        app.fake->Respond(Engine::Net::HttpMethod::Post, std::string(Base) + "recognition/query",
                          {.body = R"({"result": {"targetName": ")" + std::string(Seen) +
                                   R"(_front", "metadata": "{\"similarTarget\": [\")" + Seen + R"(\", \")" +
                                   LookAlikes[0] + R"(\", \")" + LookAlikes[1] + R"(\"]}"}})"});
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Seen),
                          {.body = Wines(1, Seen)});
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(LookAlikes[0]),
                          {.body = Wines(2, LookAlikes[0])});
        app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(LookAlikes[1]),
                          {.body = Wines(3, LookAlikes[1])});
        // The camera films a drawn label that stays still, so the session has real frames to work
        // on while only the network side is scripted.
        arScene = &app.harness.BuildScene("ARScene", [](Engine::Scene& scene) {
            Engine::SceneObject& camera = scene.CreateObject("AR Camera");
            Sdk::Ar::VirtualShot shot;
            shot.distance = 0.25;
            const Backend::LabelDesign design{"Domaine des Essais", "Côtes de Test", "2020", "Rouge", Seen};
            camera.AddComponent<Sdk::Ar::ArSession>().SetCamera(std::make_unique<Sdk::Ar::VirtualCamera>(
                std::vector<Sdk::Ar::VirtualPicture>{{Backend::LabelPicture::Draw(design, 600), 0.07, 0.06}},
                Sdk::Ar::VirtualPath::Still(shot), Sdk::Ar::VirtualCamera::Options{}));
            camera.AddComponent<Ar::Session::SessionPlatform>();
            AppScenes::ScannerView::Build(scene);
        });
        // Notes the first EAN of the list at each change, so an empty history means that no change
        // was announced. The front() call needs a list with at least one entry.
        arScene->CreateObject("History").AddComponent<History::HistoryManager>().onHistoryListChanged.Add(
            [this](const std::vector<std::string>& eans) { history.push_back(eans.front()); });
        // Read after BuildScene, because the manager and its screen are made along with the scene.
        ar = Managers::ArManager::Instance();
        similar = ar->similarTargetsScreen.Get();
    }
    // The platform is reached through a static accessor and not owned by the fixture, so it is
    // cleared here to keep one test's session state out of the next.
    void TearDown() override { Ar::Session::ArPlatform::Current().Clear(); }

    // Frames, each with a moment for the session's workers, until `done` or a limit.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit counts frames, not time: 1500 steps with at least one millisecond of sleep
        // each. The condition is asked once more after the loop, so it may run several times on
        // the same state and should have no side effects.
        for (int i = 0; i < 1500 && !done(); ++i) {
            app.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    std::size_t Queries() const {
        std::size_t n = 0;
        // Adds one for each sent request whose whole URL matches; the wine searches are left out.
        for (const auto& sent : app.fake->Sent()) n += sent.url == std::string(Base) + "recognition/query";
        return n;
    }
    // Reads the wines back from the list's own children. Inactive children are skipped, and an
    // active one must carry a WineListItemBuilder, since the component is used without a check.
    std::vector<std::shared_ptr<API::Interfaces::IWineObject>> Listed() const {
        std::vector<std::shared_ptr<API::Interfaces::IWineObject>> wines;
        const Engine::SceneObject& list = similar->wineList->GetSceneObject();
        for (std::size_t i = 0; i < list.GetChildCount(); ++i)
            if (const auto& item = list.GetChild(i); item.IsActiveSelf())
                wines.push_back(
                    item.GetComponent<Gui::Builders::Components::WineListItemBuilder>()->GetObject());
        return wines;
    }
    bool PanelShown() const { return ar->wineArPanel && ar->wineArPanel->IsActiveInHierarchy(); }
};

TEST_F(SimilarLabelsTest, ALabelLikeOthersListsTheirWinesAndPickingOneShowsItsPanel) {
    // Waits for all three entries, as the list may be displayed before each wine has been looked
    // up.
    ASSERT_TRUE(RunUntil([&] { return similar->IsDisplay() && Listed().size() == 3; }));
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(history.empty()) << "nothing is recognised for sure yet";
    // The shared pointer keeps the wine usable after the list closes. Later checks compare with
    // this wine's own name and EAN, so they don't depend on the order of the list.
    const auto picked = Listed()[2];
    // Calls the click handler directly. No frame is stepped afterwards, so closing the list,
    // showing the panel and recording the history must all happen within this call.
    similar->wineList->onClickItem(picked);
    EXPECT_FALSE(similar->IsDisplay());
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(ar->wineArPanel->GetComponent<Builders::WineArPanelBuilder>()->wineTitle->GetText(),
              picked->GetDisplayName());
    EXPECT_EQ(history, std::vector<std::string>{picked->GetEan()});
}

TEST_F(SimilarLabelsTest, ClosingTheListGoesBackToScanning) {
    ASSERT_TRUE(RunUntil([&] { return similar->IsDisplay() && !Listed().empty(); }));
    auto* overlay = arScene->Find("Scanner")->GetComponent<Gui::Screen::ArScene::ScannerScreen>();
    EXPECT_FALSE(overlay->IsDisplay()) << "the viewfinder waits while the list shows";
    const std::size_t before = Queries();
    app.harness.Advance(1);
    EXPECT_EQ(Queries(), before) << "no queries while the list shows";
    similar->OnCloseButtonClick();
    EXPECT_FALSE(similar->IsDisplay());
    EXPECT_TRUE(overlay->IsDisplay());
    EXPECT_TRUE(Ar::Session::ArPlatform::Current().cloudRecognition->IsEnabled());
    // Sending resumes over later frames, unlike the screen changes checked above, so this waits
    // for the count to pass the one taken while the list was open.
    EXPECT_TRUE(RunUntil([&] { return Queries() > before; })) << "the camera's frames are sent again";
    EXPECT_FALSE(PanelShown());
}

} // namespace
