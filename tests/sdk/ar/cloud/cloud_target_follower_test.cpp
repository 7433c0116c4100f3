/*
 * Films a drawn bottle label with a virtual camera and checks how long CloudTargetFollower keeps
 * it and how it reports a loss. Filming supplies each frame together with the label's true
 * corners. A test passes one such pair to Follow() as the service's answer and hands later frames
 * to FollowFrames(), which submits them one at a time and stops at the first loss reported. Frames
 * are numbered by the camera from 0, so a frame that is filmed but not submitted still counts.
 */
#include "sdk/ar/cloud/CloudTargetFollower.h"

#include "backend/recognition/LabelPicture.h"
#include "sdk/ar/camera/VirtualCamera.h"
#include "sdk/ar/camera/VirtualRenderer.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Sdk::Ar::CameraFrame;
using Sdk::Ar::VirtualCamera;
using Sdk::Ar::VirtualPath;
using Sdk::Ar::VirtualPicture;
using Sdk::Ar::VirtualShot;
using Sdk::Ar::Cloud::CloudTargetFollower;

using Corners = std::array<cv::Point2f, 4>;

// A bottle's label, 7 cm wide round a 6 cm radius, 20 cm away.
VirtualPicture Label() {
    return {Backend::LabelPicture::Draw(
                {"Domaine des Essais", "Côtes de Test", "2020", "Rouge", "4006381333931"}, 600),
            0.07, 0.06};
}

VirtualShot Facing() {
    VirtualShot shot;
    shot.distance = 0.2;
    return shot;
}

// The camera films the label, then, from `turnAt` seconds, turns away from it over one second.
struct Filming {
    // Declared before `camera`, because members are built in the order of declaration and the
    // camera is built from this label.
    VirtualPicture label = Label();
    VirtualCamera camera;

    explicit Filming(double turnAt) : camera({label}, Path(turnAt), VirtualCamera::Options{}) {}
    static VirtualPath Path(double turnAt) {
        VirtualShot nearby = Facing(), away = Facing();
        nearby.offsetX = 0.01; // a hand never holds still
        // As far sideways as the label is away, which puts its centre about 45 degrees off the
        // axis.
        away.offsetX = 0.2;
        return VirtualPath().Add(0, Facing()).Add(turnAt, nearby).Add(turnAt + 1, away);
    }
    // The next frame, and where the label's corners are in it.
    std::pair<CameraFrame, Corners> Next() {
        // Asked for before Grab(), which moves the camera on: afterwards the next shot would
        // belong to the following frame.
        const auto truth = Sdk::Ar::VirtualRenderer::Corners(label, camera.NextShot(), camera.Lens());
        auto frame = camera.Grab();
        EXPECT_TRUE(frame) << frame.ErrorText();
        Corners corners;
        for (std::size_t i = 0; i < 4; ++i) corners[i] = cv::Point2f(truth[i]);
        return {std::move(*frame), corners};
    }
    static bool CentreInView(const Corners& c, const CameraFrame& frame) {
        const cv::Point2f centre = (c[0] + c[1] + c[2] + c[3]) * 0.25f;
        return centre.x >= 0 && centre.x < float(frame.Width()) && centre.y >= 0 &&
               centre.y < float(frame.Height());
    }
};

// Hands frames over one by one, waiting for each report; the frame at which the label is lost, if it is.
std::optional<CloudTargetFollower::Report> FollowFrames(CloudTargetFollower& follower, Filming& filming,
                                                        int frames, std::vector<bool>* inView = nullptr) {
    for (int i = 0; i < frames; ++i) {
        auto [frame, corners] = filming.Next();
        // Noted before Submit(), which is given the frame by move. The list therefore also
        // includes the frame at which the label is lost.
        if (inView) inView->push_back(Filming::CentreInView(corners, frame));
        follower.Submit(std::move(frame));
        // Waiting after each frame makes the outcome independent of the follower's speed: Update()
        // is asked when this frame's work is done.
        follower.WaitIdle();
        if (auto lost = follower.Update()) return lost;
    }
    return std::nullopt;
}

TEST(CloudTargetFollowerTest, TheLabelIsFollowedWhileInViewAndLostSoonAfterItsCentreLeaves) {
    Filming filming(2);
    CloudTargetFollower follower;
    auto [found, corners] = filming.Next();
    follower.Follow("4006381333931_front", found, corners);
    // The answer takes a few frames: they are shown, not followed.
    for (int i = 0; i < 5; ++i) filming.Next();
    std::vector<bool> inView;
    // 150 frames are 5 s at 30 frames a second, well past the end of the turn at 3 s.
    const auto lost = FollowFrames(follower, filming, 150, &inView);
    ASSERT_TRUE(lost) << "the label left the view and was never lost";
    // The problem text tells the two kinds of loss apart: it is empty for a label that left the
    // view and filled for one that could not be followed from the start.
    EXPECT_TRUE(lost->problem.empty()) << lost->problem;
    EXPECT_FALSE(follower.IsFollowing());
    // Frame numbers count from the found frame (0); inView[k] is frame k + 6.
    const auto left =
        static_cast<std::uint64_t>(std::find(inView.begin(), inView.end(), false) - inView.begin() + 6);
    // This also catches a label lost too early. If it were lost after 40 submitted frames without
    // leaving the view, find() would return the end and `left` would be 46.
    EXPECT_GE(left, 60u) << "the turn starts at 2 s";
    EXPECT_GT(lost->frame, 2 * 30u) << "lost while it was still in view";
    EXPECT_LE(lost->frame, left + CloudTargetFollower::LostAfter + 3);
    EXPECT_GE(lost->frame, left - 8) << "lost well before it left";
}

TEST(CloudTargetFollowerTest, ALabelThatCannotBeFollowedIsLostAtItsOwnFrame) {
    struct Case {
        const char* what;
        std::function<Corners(const Corners&)> placed;
    };
    const Case cases[] = {
        // The grey surroundings next to the label: nothing there to follow.
        {"corners beside the label",
         [](const Corners& c) {
             Corners beside = c;
             // The label's width plus 20 pixels: a label from x = 200 to 440 moves by 260 and
             // starts at 460, clear of its old right edge.
             const float shift = c[1].x - c[0].x + 20;
             for (auto& p : beside) p.x += shift;
             return beside;
         }},
        {"corners folded onto one line",
         [](const Corners& c) {
             // The lower corners repeat the upper ones in reverse, so the outline encloses no
             // area.
             return Corners{c[0], c[1], c[1], c[0]};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Filming filming(100);
        CloudTargetFollower follower;
        auto [found, corners] = filming.Next();
        follower.Follow("4006381333931_front", found, c.placed(corners));
        const auto lost = FollowFrames(follower, filming, 5);
        ASSERT_TRUE(lost);
        // Frame 0 is the one given to Follow(). The loss is reported for it, although later frames
        // have been submitted since.
        EXPECT_EQ(lost->frame, 0u);
        EXPECT_FALSE(lost->problem.empty());
    }
}

TEST(CloudTargetFollowerTest, ForgettingDropsTheLabelAndALaterFollowStartsAfresh) {
    Filming filming(100);
    CloudTargetFollower follower;
    auto [found, corners] = filming.Next();
    // Corners that cannot be followed, so that there is a failure to forget.
    follower.Follow("first", found, Corners{corners[0], corners[1], corners[1], corners[0]});
    follower.Forget();
    EXPECT_FALSE(follower.IsFollowing());
    // Without this wait, an empty Update() might only mean that the failure had not been worked
    // out yet.
    follower.WaitIdle();
    EXPECT_FALSE(follower.Update()) << "the forgotten label's failure is not reported";
    auto [again, placed] = filming.Next();
    follower.Follow("second", again, placed);
    EXPECT_EQ(follower.Name(), "second");
    EXPECT_FALSE(FollowFrames(follower, filming, 30)) << "a label in view stays followed";
    EXPECT_TRUE(follower.IsFollowing());
}

} // namespace
