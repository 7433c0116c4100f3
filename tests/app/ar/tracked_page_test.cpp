// A catalogue page filmed at an angle: once found, its target's object sits where the page is, so that the
// page's corners drawn through the AR camera's lens fall on the corners in the camera picture.
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/CameraLens.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/TrackedTarget.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"
#include "tests/app/ar/DrawnDataSets.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace {

constexpr const char* PageName = "national-p03";
constexpr int FrameWidth = 640, FrameHeight = 480;

// Offsets keep their defaults here; a shot away from the centre sets them on the returned value.
Sdk::Ar::VirtualShot Shot(double tilt, double pan, double turn, double distance = 0.4) {
    Sdk::Ar::VirtualShot shot;
    shot.tilt = tilt, shot.pan = pan, shot.turn = turn, shot.distance = distance;
    return shot;
}

// Content that puts its target back at the origin every frame, after the session's report, as page content
// does when it is made or reset.
class ResetsItsTarget : public Engine::Component {
protected:
    void OnUpdate() override {
        GetTransform().SetPosition({0, 0, 0});
        GetTransform().SetRotation(Engine::Quaternion::Identity());
        GetTransform().SetLocalScale({1, 1, 1});
    }
};

class TrackedPageTest : public testing::Test {
protected:
    // The data folder is set up before Build loads the "national" set from it. OpenCV reads images
    // as BGR, so the channels are swapped for the RGB picture. The width of 0.21 is the size the
    // target's scale is later compared with.
    void SetUp() override {
        Testing::UseDataFolderWith(harness.GetRuntime(), data, {"national"});
        cv::cvtColor(
            cv::imread((Testing::DrawnCatalogue() / "national" / (std::string(PageName) + ".png")).string()),
            page.rgb, cv::COLOR_BGR2RGB);
        page.width = 0.21;
    }

    // The AR scene, its camera somewhere off the origin and turned, filming the page along `path`; every
    // page target gets a small mesh as its content.
    void Build(Sdk::Ar::VirtualPath path) {
        harness.BuildScene("AR", [&](Engine::Scene& scene) {
            Engine::SceneObject& camera = scene.CreateObject("AR Camera");
            // With the camera away from the origin and turned, a pose left in camera space instead
            // of world space would put the corners in the wrong place.
            camera.GetTransform().SetPosition({0.4f, 1.3f, -0.7f});
            camera.GetTransform().SetRotation(Engine::Quaternion::Euler({15, -35, 5}));
            camera.AddComponent<Engine::CameraBackground>();
            lens = &camera.AddComponent<Engine::CameraLens>();
            session = &camera.AddComponent<Sdk::Ar::ArSession>();
            Sdk::Ar::VirtualCamera::Options options;
            options.lens = Sdk::Ar::CameraIntrinsics::FromFieldOfView(FrameWidth, FrameHeight, 60);
            // Kept so that ExpectOnThePage computes the true corners with the very lens that films
            // the page.
            virtualLens = options.lens;
            session->SetCamera(std::make_unique<Sdk::Ar::VirtualCamera>(
                std::vector<Sdk::Ar::VirtualPicture>{page}, std::move(path), options));
            manager = &scene.CreateObject("ImageTargetManager").AddComponent<ImageTargetManager>();
            manager->arSession = session;
            // Registered before the load below, which creates the page targets and gives them
            // their content. An AssetBundle page named p03 takes the JsonSceneElement role, so
            // this is the entry that serves it.
            manager->roleComponents[TargetRole::JsonSceneElement] = [this](Engine::SceneObject& pageTarget) {
                Engine::SceneObject::Create("Contenu", &pageTarget)
                    .AddComponent<Engine::MeshRenderer>()
                    .SetMesh(Engine::Mesh::Quad(0.5f, 0.5f));
                if (resetEveryFrame) pageTarget.AddComponent<ResetsItsTarget>();
            };
        });
        harness.Step();
        // Being optional, it tells a callback that never ran from one that reported failure. It is
        // checked without another step, so the load has to complete before the call returns.
        std::optional<bool> loaded;
        manager->LoadDataSetAssetFromXml("national", ImageTargetType::AssetBundle,
                                         [&](bool ok) { loaded = ok; });
        ASSERT_EQ(loaded, true);
        target = manager->GetSceneObject().Find(PageName);
        ASSERT_TRUE(target);
    }

    // Frames of the engine until the virtual camera's clock reaches `seconds`, each waiting for the tracker.
    void RunUntil(double seconds) {
        // The cast holds because Build gave the session a VirtualCamera; another kind of camera
        // would make it invalid.
        auto* camera = static_cast<Sdk::Ar::VirtualCamera*>(session->GetCamera());
        while (camera->NextTime() < seconds) {
            harness.Step();
            // Without this wait the engine could run ahead of the tracker, and the result would
            // depend on the speed of the machine.
            session->GetObjectTracker().WaitIdle();
        }
        // One more frame after the last wait, so the scene can take up what the tracker finished.
        harness.Step();
    }

    // The page's corners (top-left, top-right, bottom-right, bottom-left) of the target's own frame, drawn
    // by the AR camera through its lens into a view the frame's size, in pixels from the top left.
    std::array<cv::Point2d, 4> DrawnCorners() const {
        // Half the page's height measured in page widths, because the target's frame is one width
        // across. A picture 1000 pixels wide and 1400 high gives 0.7, so its corners lie at y =
        // 0.7 and -0.7.
        const double h = static_cast<double>(page.rgb.rows) / page.rgb.cols / 2;
        const Engine::Vector3 local[] = {
            {-0.5f, float(h), 0}, {0.5f, float(h), 0}, {0.5f, -float(h), 0}, {-0.5f, -float(h), 0}};
        const auto projection = lens->ProjectionFor(FrameWidth, FrameHeight);
        const Engine::Transform& eye = session->GetTransform();
        std::array<cv::Point2d, 4> drawn;
        for (int i = 0; i < 4; ++i) {
            const Engine::Vector3 world = target->GetTransform().TransformPoint(local[i]);
            // Takes the world point into the camera's frame: subtract the camera's position, then
            // undo its rotation. The division by z below is the perspective, so the point must not
            // lie at depth zero.
            const Engine::Vector3 seen = eye.GetRotation().Inverse().Rotate(world - eye.GetPosition());
            const double x = projection.scaleX * seen.x / seen.z + projection.offsetX;
            const double y = projection.scaleY * seen.y / seen.z + projection.offsetY;
            // Maps the range -1 to 1 onto pixels and flips y, as picture rows count downwards. For
            // instance x = 0, y = 1 lands at (320, 0), the middle of the top edge.
            drawn[i] = {(x + 1) / 2 * FrameWidth, (1 - y) / 2 * FrameHeight};
        }
        return drawn;
    }

    void ExpectOnThePage(const Sdk::Ar::VirtualShot& shot) const {
        // The truth comes from the virtual renderer and the shot alone, independent of the tracker
        // and the scene. Each corner may be off by 5 pixels per axis in the 640 by 480 frame.
        const auto truth = Sdk::Ar::VirtualRenderer::Corners(page, shot, virtualLens);
        const auto drawn = DrawnCorners();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(drawn[i].x, truth[i].x, 5) << "corner " << i;
            EXPECT_NEAR(drawn[i].y, truth[i].y, 5) << "corner " << i;
        }
    }

    bool ContentShown() const {
        // Looks at the renderer's enabled flag, not at whether the object is active.
        return target->Find("Contenu")->GetComponent<Engine::MeshRenderer>()->IsEnabled();
    }

    // Must be set before Build, because the role callback reads it while the page targets are
    // being made.
    bool resetEveryFrame = false;
    // Declared before the harness, so it is destroyed after it and the folder outlives the runtime
    // that reads from it.
    Testing::TempFolder data;
    Testing::Harness harness;
    Sdk::Ar::VirtualPicture page;
    Sdk::Ar::CameraIntrinsics virtualLens;
    // This pointer and the three below are set by Build and own nothing; the objects belong to the
    // scene.
    Engine::CameraLens* lens = nullptr;
    Sdk::Ar::ArSession* session = nullptr;
    ImageTargetManager* manager = nullptr;
    Engine::SceneObject* target = nullptr;
};

struct Angle {
    const char* name;
    Sdk::Ar::VirtualShot shot;
};

// Adds the angle parameter to the shared fixture, so the plain tests below can use the same
// fixture without one.
class TrackedPageAngleTest : public TrackedPageTest, public testing::WithParamInterface<Angle> {};

TEST_P(TrackedPageAngleTest, ThePagesCornersAreDrawnOnThePictures) {
    Build(Sdk::Ar::VirtualPath::Still(GetParam().shot));
    RunUntil(0.5);
    ASSERT_TRUE(target->GetComponent<Sdk::Ar::TrackedTarget>()->IsTracked());
    ExpectOnThePage(GetParam().shot);
    // One unit of the target's frame is the page's printed width.
    EXPECT_NEAR(target->GetTransform().GetLossyScale().x, 0.21, 1e-6);
}

// Each angle's name becomes part of a test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Angles, TrackedPageAngleTest,
                         testing::Values(Angle{"Tilted10", Shot(10, 0, 0)}, Angle{"Tilted30", Shot(30, 0, 0)},
                                         Angle{"Tilted45Turned", Shot(45, 0, 20)},
                                         Angle{"TiltedAndPanned", Shot(20, 25, -10, 0.35)},
                                         Angle{"PannedNear", Shot(0, 30, 0, 0.35)},
                                         Angle{"OffCentre",
                                               [] {
                                                   // A lambda, because Shot takes no offsets and the
                                                   // value has to be complete inside the list.
                                                   auto shot = Shot(35, -10, 0, 0.45);
                                                   shot.offsetX = 0.04, shot.offsetY = -0.03;
                                                   return shot;
                                               }()}),
                         [](const testing::TestParamInfo<Angle>& angle) { return angle.param.name; });

TEST_F(TrackedPageTest, ALostPageHidesItsContentAndFoundAgainShowsItAtTheNewPose) {
    const auto first = Shot(30, 0, 0), second = Shot(20, 25, -10, 0.35);
    auto away = first;
    away.offsetX = 2; // out of view
    Sdk::Ar::VirtualPath path;
    // Each pose is held between two keys, and the 0.01 gaps turn the changes into jumps. The
    // checks at 0.9, 1.9 and 2.8 each fall well inside a hold: first pose, out of view, second
    // pose.
    path.Add(0, first).Add(1, first).Add(1.01, away).Add(2, away).Add(2.01, second);
    Build(path);
    EXPECT_FALSE(ContentShown()) << "nothing shows before the page is seen";
    RunUntil(0.9);
    ASSERT_TRUE(ContentShown());
    ExpectOnThePage(first);

    RunUntil(1.9);
    EXPECT_FALSE(ContentShown());
    EXPECT_FALSE(target->GetComponent<Sdk::Ar::TrackedTarget>()->IsTracked());

    RunUntil(2.8);
    ASSERT_TRUE(ContentShown());
    // The second shot differs in tilt, pan, turn and distance, so content left at the old pose
    // would miss these corners.
    ExpectOnThePage(second);
}

TEST_F(TrackedPageTest, ContentThatResetsItsTargetIsStillDrawnOnThePage) {
    // The content now overwrites position, rotation and scale every frame, so a pose applied only
    // once, or before that update, would be lost by the time the corners are computed.
    resetEveryFrame = true;
    const auto shot = Shot(30, 10, 0);
    Build(Sdk::Ar::VirtualPath::Still(shot));
    RunUntil(0.5);
    ASSERT_TRUE(target->GetComponent<Sdk::Ar::TrackedTarget>()->IsTracked());
    ExpectOnThePage(shot);
}

} // namespace
