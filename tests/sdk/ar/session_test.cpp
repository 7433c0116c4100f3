// The AR session in a running engine: vision on the tracker's worker, events and the camera picture on the
// main thread together, a camera that fails, and frames no tracker should choke on.
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/scene3d/CameraLens.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/tracker/FrameAnalyzer.h"
#include "tests/sdk/ar/ArCorpus.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

using Testing::ArCorpus;

std::unique_ptr<Sdk::Ar::VirtualCamera> PageCamera(int page, Sdk::Ar::VirtualPath path) {
    Sdk::Ar::VirtualCamera::Options options;
    options.lens = ArCorpus::Lens();
    return std::make_unique<Sdk::Ar::VirtualCamera>(
        std::vector<Sdk::Ar::VirtualPicture>{ArCorpus::Get().Page(page)}, std::move(path), options);
}

Sdk::Ar::VirtualShot Facing() {
    Sdk::Ar::VirtualShot shot;
    shot.distance = 0.35, shot.tilt = 10;
    return shot;
}

class ArSessionTest : public testing::Test {
protected:
    Sdk::Ar::ArSession& MakeSession(std::unique_ptr<Sdk::Ar::CameraSource> camera) {
        Engine::Scene& scene = _harness.EmptyScene();
        Engine::SceneObject& object = scene.CreateObject("AR Camera");
        object.AddComponent<Engine::CameraBackground>();
        object.AddComponent<Engine::CameraLens>();
        auto& session = object.AddComponent<Sdk::Ar::ArSession>();
        session.SetCamera(std::move(camera));
        EXPECT_TRUE(session.GetObjectTracker().ActivateDataSet(ArCorpus::Get().PageDataSet()));
        return session;
    }
    // Frames of the engine, each waiting for the tracker to finish what it was given.
    void Run(Sdk::Ar::ArSession& session, int frames) {
        for (int i = 0; i < frames; ++i) {
            _harness.Step();
            session.GetObjectTracker().WaitIdle();
        }
    }
    Testing::Harness _harness;
};

TEST_F(ArSessionTest, APageIsFoundOnTheMainThreadWithTheFrameItWasSeenIn) {
    auto& session = MakeSession(PageCamera(9, Sdk::Ar::VirtualPath::Still(Facing())));
    const auto mainThread = std::this_thread::get_id();
    int initialised = 0;
    std::vector<Sdk::Ar::Observation> found;
    std::uint64_t shownWhenFound = 0;
    session.onInitialized.Add([&] { ++initialised; });
    session.onFound.Add([&](const Sdk::Ar::Observation& o) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        found.push_back(o);
        shownWhenFound = session.GetShownFrame().index;
    });
    Run(session, 20);
    EXPECT_EQ(initialised, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, ArCorpus::PageName(9));
    ASSERT_TRUE(found[0].pose);
    EXPECT_NEAR(found[0].pose->position.z, 0.35, 0.03);
    // Found on the second frame that saw it, and shown with that frame.
    EXPECT_EQ(shownWhenFound, 1u);
    auto* background = session.GetComponent<Engine::CameraBackground>();
    ASSERT_TRUE(background->GetTexture());
    EXPECT_EQ(background->GetTexture()->Width(), 640);
    EXPECT_NEAR(session.GetComponent<Engine::CameraLens>()->GetIntrinsics().fy, ArCorpus::Lens().fy, 1e-3);
    ASSERT_EQ(session.GetTracked().size(), 1u);
}

TEST_F(ArSessionTest, APageThatLeavesIsLostOnceAfterTheHysteresis) {
    Sdk::Ar::VirtualPath path;
    Sdk::Ar::VirtualShot away = Facing();
    away.offsetX = 2; // far to the right, out of view
    path.Add(0, Facing()).Add(0.5, Facing()).Add(0.51, away);
    auto& session = MakeSession(PageCamera(4, path));
    int found = 0, lost = 0;
    std::uint64_t lostAt = 0;
    session.onFound.Add([&](const Sdk::Ar::Observation&) { ++found; });
    session.onLost.Add([&](const Sdk::Ar::Observation& o) {
        ++lost;
        lostAt = session.GetShownFrame().index;
        EXPECT_EQ(o.name, ArCorpus::PageName(4));
    });
    Run(session, 120);
    EXPECT_EQ(found, 1);
    EXPECT_EQ(lost, 1);
    // Gone from frame 16 on (0.51 s at 30 frames a second): lost LostAfter frames later, not at once.
    EXPECT_EQ(lostAt, 16u + Sdk::Ar::TrackingStates::LostAfter - 1);
}

TEST_F(ArSessionTest, PausingLosesWhatWasTrackedAndStopsTheCamera) {
    auto& session = MakeSession(PageCamera(9, Sdk::Ar::VirtualPath::Still(Facing())));
    std::vector<bool> pauses;
    int lost = 0;
    session.onPaused.Add([&](bool paused) { pauses.push_back(paused); });
    session.onLost.Add([&](const Sdk::Ar::Observation&) { ++lost; });
    Run(session, 10);
    ASSERT_EQ(session.GetTracked().size(), 1u);
    session.SetPaused(true);
    EXPECT_EQ(lost, 1);
    const auto shown = session.GetShownFrame().index;
    Run(session, 10);
    EXPECT_EQ(session.GetShownFrame().index, shown);
    session.SetPaused(false);
    Run(session, 10);
    EXPECT_GT(session.GetShownFrame().index, shown);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

// A camera that gives a few frames and then none, as one unplugged would.
class FailingCamera : public Sdk::Ar::CameraSource {
public:
    std::string Describe() const override { return "failing camera"; }
    Engine::Result<Sdk::Ar::CameraFrame> Grab() override {
        if (++_grabs > 3) return Engine::Fail("the camera gives no frame (unplugged?)");
        return Sdk::Ar::CameraFrame{cv::Mat(48, 64, CV_8UC3, cv::Scalar(10, 20, 30)), 0, _grabs,
                                    ArCorpus::Lens(64, 48)};
    }

private:
    std::uint64_t _grabs = 0;
};

TEST_F(ArSessionTest, ACameraThatStopsIsReportedAndNothingBreaks) {
    auto& session = MakeSession(std::make_unique<FailingCamera>());
    Run(session, 30);
    EXPECT_TRUE(_harness.Log().Contains("[AR] The camera stopped: the camera gives no frame (unplugged?)",
                                        Engine::LogLevel::Error));
    EXPECT_EQ(session.GetCamera(), nullptr);
    EXPECT_TRUE(session.GetTracked().empty());
    EXPECT_EQ(session.GetShownFrame().Width(), 64);
}

// Frames of any size, or of nothing the tracker knows, give "no target" and never stop it.
TEST(FrameAnalysis, OddFramesShowNoTarget) {
    Sdk::Ar::FrameAnalyzer analyzer(ArCorpus::Get().Index(), {});
    const cv::Size sizes[] = {{1, 1}, {3, 2}, {31, 31}, {641, 479}, {2, 900}, {1281, 721}};
    for (const cv::Size size : sizes) {
        cv::Mat noise(size, CV_8UC3);
        cv::randu(noise, 0, 255);
        for (const cv::Mat& picture : {noise, cv::Mat(size, CV_8UC3, cv::Scalar(128, 128, 128))}) {
            const auto report = analyzer.Analyze({picture, 0, 0, ArCorpus::Lens(size.width, size.height)});
            EXPECT_TRUE(report.seen.empty()) << size;
        }
    }
    // An empty frame too.
    EXPECT_TRUE(analyzer.Analyze({}).seen.empty());
}

} // namespace
