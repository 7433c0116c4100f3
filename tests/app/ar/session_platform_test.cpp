// The AR platform as the scan tab's managers see it, filled from a real AR session: the camera's frame
// grabbed as RGB and read by the barcode reader, the tracker switched, and nothing left once the scene goes.
#include "app/ar/Managers/CloudRecoManager.h"
#include "app/ar/Session/ArPlatform.h"
#include "app/ar/Session/SessionPlatform.h"
#include "backend/recognition/LabelPicture.h"
#include "engine/core/Runtime.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/CameraChoice.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"
#include "sdk/barcode/testing/LabelScene.h"
#include "tests/support/app/CatalogueFixture.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char* Ean = "4006381333931";

// The back of a bottle: its label above its barcode, 7 cm wide round a 6 cm radius, 14 cm away.
std::unique_ptr<Sdk::Ar::CameraSource> BottleCamera() {
    const Backend::LabelDesign design{"Domaine des Essais", "Côtes de Test", "2020", "Rouge", Ean};
    const cv::Mat back =
        Sdk::Barcode::Testing::LabelScene::WithBarcodeBelow(Backend::LabelPicture::Draw(design, 600), Ean);
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.14;
    return std::make_unique<Sdk::Ar::VirtualCamera>(std::vector<Sdk::Ar::VirtualPicture>{{back, 0.07, 0.06}},
                                                    Sdk::Ar::VirtualPath::Still(shot),
                                                    Sdk::Ar::VirtualCamera::Options{});
}

// A lens with no autofocus: it keeps its fixed focus whatever is asked.
struct FixedFocusCamera : Sdk::Ar::VirtualCamera {
    FixedFocusCamera() : VirtualCamera({}, Sdk::Ar::VirtualPath::Still({}), {}) {}
    bool SetFocusMode(Sdk::Ar::FocusMode mode) override { return CameraSource::SetFocusMode(mode); }
    Sdk::Ar::FocusMode GetFocusMode() const override { return CameraSource::GetFocusMode(); }
};

class SessionPlatformTest : public testing::Test {
protected:
    Engine::SceneObject& MakeSession(std::unique_ptr<Sdk::Ar::CameraSource> camera) {
        Engine::SceneObject& object = _harness.EmptyScene().CreateObject("AR Camera");
        auto& session = object.AddComponent<Sdk::Ar::ArSession>();
        session.SetCamera(std::move(camera));
        object.AddComponent<Ar::Session::SessionPlatform>();
        return object;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _harness.Step();
    }
    Ar::Session::ArPlatform& Platform() { return Ar::Session::ArPlatform::Current(); }
    Testing::Harness _harness;
};

TEST_F(SessionPlatformTest, TheShownFrameIsGrabbedAsRgbAndItsBarcodeRead) {
    MakeSession(BottleCamera());
    int started = 0;
    Platform().arStarted.Add([&] { ++started; });
    EXPECT_FALSE(Platform().IsStarted());
    Run(10);
    ASSERT_TRUE(Platform().IsInitialized());
    EXPECT_TRUE(Platform().IsStarted());
    EXPECT_EQ(started, 1);
    ASSERT_TRUE(Platform().camera && Platform().camera->SetRgbGrabbing(true));
    auto frame = Platform().camera->GrabRgb();
    ASSERT_TRUE(frame && frame->IsValid());
    EXPECT_EQ(frame->width, 640);
    EXPECT_EQ(frame->height, 480);
    auto reader = Platform().makeBarcodeReader();
    EXPECT_EQ(reader->Decode(*frame), std::optional<std::string>(Ean));
    // A frame whose bytes do not fit its size is the reader's error, not a read.
    frame->height += 1;
    EXPECT_THROW(reader->Decode(*frame), std::runtime_error);
}

TEST_F(SessionPlatformTest, TheTrackerIsSwitchedAndCloudRecognitionFollowsItsSwitch) {
    MakeSession(BottleCamera());
    Run(3);
    ASSERT_TRUE(Platform().objectTracker && Platform().cloudRecognition);
    EXPECT_TRUE(Platform().objectTracker->IsActive());
    Platform().objectTracker->Stop();
    EXPECT_FALSE(Platform().objectTracker->IsActive());
    Platform().objectTracker->Start();
    EXPECT_TRUE(Platform().objectTracker->IsActive());
    EXPECT_FALSE(Platform().cloudRecognition->IsEnabled());
    Platform().cloudRecognition->SetEnabled(true);
    EXPECT_TRUE(Platform().cloudRecognition->IsEnabled());
}

TEST_F(SessionPlatformTest, ShuttingDownPausesTheSessionAndTheSceneGoingEmptiesThePlatform) {
    Engine::SceneObject& object = MakeSession(BottleCamera());
    Run(3);
    auto* session = object.GetComponent<Sdk::Ar::ArSession>();
    ASSERT_TRUE(Platform().shutDown);
    Platform().cloudRecognition->SetEnabled(true);
    auto cloud = Platform().cloudRecognition;
    Platform().shutDown();
    EXPECT_TRUE(session->IsPaused());
    EXPECT_FALSE(cloud->IsEnabled());
    Engine::Destroy(object);
    Run(1);
    EXPECT_FALSE(Platform().IsInitialized());
    EXPECT_FALSE(Platform().IsStarted());
    EXPECT_FALSE(Platform().camera);
    EXPECT_FALSE(Platform().makeBarcodeReader);
}

TEST_F(SessionPlatformTest, AnAutofocusRequestIsAnsweredOnceWithWhatTheCameraTook) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Sdk::Ar::CameraSource>()> camera;
        bool accepted;
    };
    const Case cases[] = {
        {"a camera with autofocus", [] { return BottleCamera(); }, true},
        {"a fixed-focus camera", [] { return std::make_unique<FixedFocusCamera>(); }, false},
        {"no camera at all", [] { return nullptr; }, false},
    };
    _harness.GetRuntime().Service<Sdk::Ar::CameraChoice>().source = "file:/nonexistent/camera";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneObject& object = MakeSession(c.camera());
        Run(2);
        ASSERT_TRUE(Platform().focus);
        std::vector<bool> answers;
        for (int request = 0; request < 2; ++request)
            Platform().focus->SetContinuousAutofocus([&](bool accepted) { answers.push_back(accepted); });
        EXPECT_EQ(answers, (std::vector<bool>{c.accepted, c.accepted})) << "one answer per request";
        if (auto* camera = object.GetComponent<Sdk::Ar::ArSession>()->GetCamera()) {
            EXPECT_EQ(camera->GetFocusMode() == Sdk::Ar::FocusMode::ContinuousAuto, c.accepted);
        }
        Engine::Destroy(object);
        Run(1);
        EXPECT_FALSE(Platform().focus) << "the scene going takes the focus with it";
    }
}

TEST_F(SessionPlatformTest, WithoutACameraFrameThereIsNothingToGrab) {
    // A camera that cannot be opened: the session shows nothing.
    _harness.GetRuntime().Service<Sdk::Ar::CameraChoice>().source = "file:/nonexistent/camera";
    MakeSession(nullptr);
    Run(3);
    ASSERT_TRUE(Platform().camera);
    EXPECT_FALSE(Platform().camera->GrabRgb());
    EXPECT_FALSE(Platform().IsStarted());
}

// A label the cloud service named stays found until the tracked targets are cleared (a mode selected
// again): the session then hears it lost, once, and looks for labels anew.
TEST(SessionPlatformCloudTest, AFoundLabelIsLostWhenTheTrackedTargetsAreCleared) {
    Testing::CatalogueFixture app;
    app.fake->Respond(Engine::Net::HttpMethod::Post,
                      std::string(Testing::CatalogueFixture::ApiBaseUrl) + "recognition/query",
                      {.body = R"({"result": {"targetName": "3760000000017_front", "metadata": ""}})"});
    Engine::Scene& scene = app.harness.EmptyScene("ARScene");
    auto& reco = scene.CreateObject("CloudRecoManager").AddComponent<CloudRecoManager>();
    std::vector<std::string> found;
    int lost = 0;
    reco.onTrackingFound.Add([&](const std::string& ean, bool) { found.push_back(ean); });
    // As the AR session does with a lost label: it looks for labels again.
    reco.onTrackingLost.Add([&] {
        ++lost;
        reco.EnableCloudReco(true);
    });
    Engine::SceneObject& object = scene.CreateObject("AR Camera");
    object.AddComponent<Sdk::Ar::ArSession>().SetCamera(BottleCamera());
    object.AddComponent<Ar::Session::SessionPlatform>();
    auto& platform = Ar::Session::ArPlatform::Current();
    app.harness.Step(2);
    platform.cloudRecognition->ClearTrackedTargets();
    EXPECT_EQ(lost, 0) << "nothing was found yet";
    platform.cloudRecognition->SetEnabled(true);
    for (int i = 0; i < 30 && found.empty(); ++i) app.Settle(1);
    ASSERT_EQ(found, std::vector<std::string>{"3760000000017"});
    // Leaving the label mode: recognition off, then the targets cleared.
    platform.cloudRecognition->SetEnabled(false);
    platform.cloudRecognition->ClearTrackedTargets();
    platform.cloudRecognition->ClearTrackedTargets();
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(platform.cloudRecognition->IsEnabled()) << "the loss does not turn the queries back on";
    platform.Clear();
}

// The recognition service places the label it names: the session follows it in the frames it shows and
// hears it lost, once, when the camera turns away, and then looks for labels again. A label without a
// place, or placed where nothing can be followed, stays found whatever the camera does.
TEST(SessionPlatformCloudTest, APlacedLabelIsFollowedWhileInViewAndLostWhenTheCameraTurnsAway) {
    const Backend::LabelDesign design{"Domaine des Essais", "Côtes de Test", "2020", "Rouge", Ean};
    const Sdk::Ar::VirtualPicture label{Backend::LabelPicture::Draw(design, 600), 0.07, 0.06};
    Sdk::Ar::VirtualShot facing, away;
    facing.distance = away.distance = 0.2;
    away.offsetX = 0.2;
    constexpr double TurnAt = 3;
    const auto lens = Sdk::Ar::VirtualCamera::Options{}.lens;
    // The corners the service answers for any frame of the still camera (the picture sent is the frame).
    const auto answer = [&](double shiftX) {
        std::string corners;
        for (const cv::Point2d& c : Sdk::Ar::VirtualRenderer::Corners(label, facing, lens))
            corners +=
                (corners.empty() ? "" : ",") + std::to_string(c.x + shiftX) + "," + std::to_string(c.y);
        return R"(, "corners": [)" + corners + "]";
    };
    struct Case {
        const char* what;
        std::string corners;
        bool lostWhenAway;
    };
    const Case cases[] = {
        {"placed on the label", answer(0), true},
        {"not placed", "", false},
        {"placed on the grey beside it", answer(-250), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto camera = std::make_unique<Sdk::Ar::VirtualCamera>(
            std::vector<Sdk::Ar::VirtualPicture>{label},
            Sdk::Ar::VirtualPath().Add(0, facing).Add(TurnAt, facing).Add(TurnAt + 1, away),
            Sdk::Ar::VirtualCamera::Options{});
        Sdk::Ar::VirtualCamera& filming = *camera;
        Testing::CatalogueFixture app;
        app.fake->Respond(Engine::Net::HttpMethod::Post,
                          std::string(Testing::CatalogueFixture::ApiBaseUrl) + "recognition/query",
                          {.body = R"({"result": {"targetName": ")" + std::string(Ean) +
                                   R"(_front", "metadata": "")" + c.corners + "}}"});
        Engine::Scene& scene = app.harness.EmptyScene("ARScene");
        auto& reco = scene.CreateObject("CloudRecoManager").AddComponent<CloudRecoManager>();
        std::vector<double> found, lost; // the camera's time of each
        // As the AR session does: queries off once a label is found, on again once it is lost.
        reco.onTrackingFound.Add([&](const std::string&, bool) {
            found.push_back(filming.NextTime());
            reco.EnableCloudReco(false);
        });
        reco.onTrackingLost.Add([&] {
            lost.push_back(filming.NextTime());
            reco.EnableCloudReco(true);
        });
        Engine::SceneObject& object = scene.CreateObject("AR Camera");
        object.AddComponent<Sdk::Ar::ArSession>().SetCamera(std::move(camera));
        object.AddComponent<Ar::Session::SessionPlatform>();
        auto& platform = Ar::Session::ArPlatform::Current();
        app.harness.Step(2);
        platform.cloudRecognition->SetEnabled(true);
        // Frames at the camera's pace, with a moment each for the workers.
        const auto runUntil = [&](const std::function<bool()>& done) {
            for (int i = 0; i < 2000 && !done(); ++i) {
                app.harness.Step();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        };
        runUntil([&] { return !found.empty(); });
        ASSERT_EQ(found.size(), 1u);
        ASSERT_LT(found[0], TurnAt - 1) << "found too late to watch it followed";
        runUntil([&] { return !lost.empty() || filming.NextTime() >= TurnAt; });
        EXPECT_TRUE(lost.empty()) << "lost while the camera faced it, at " << lost.front() << " s";
        runUntil([&] { return !lost.empty() || filming.NextTime() >= TurnAt + 2; });
        EXPECT_EQ(found.size(), 1u) << "found again while it was followed";
        if (!c.lostWhenAway) {
            EXPECT_TRUE(lost.empty()) << "an unfollowed label is lost only when the targets are cleared";
            EXPECT_EQ(app.harness.Log().Contains("is not followed"), !c.corners.empty());
            platform.Clear();
            continue;
        }
        ASSERT_EQ(lost.size(), 1u) << "the camera turned away and the label stayed found";
        EXPECT_GT(lost[0], TurnAt);
        EXPECT_TRUE(platform.cloudRecognition->IsEnabled()) << "labels are looked for again";
        EXPECT_TRUE(app.harness.Log().Contains("[AR] Lost " + std::string(Ean) + "_front"));
        platform.Clear();
    }
}

} // namespace
