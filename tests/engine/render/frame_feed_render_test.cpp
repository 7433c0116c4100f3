#include "engine/core/SceneObject.h"
#include "engine/image/FrameFeed.h"
#include "engine/image/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RendererFixture.h"

using namespace Engine;

namespace {

const Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1}, Black{0, 0, 0, 1};

// A picture of `width` x `height`: red on its top-left quarter, blue elsewhere.
FrameFeed::Pixels Quarters(int width, int height) {
    auto rgba = std::make_shared<std::vector<std::uint8_t>>();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool red = x < width / 2 && y < height / 2;
            rgba->insert(rgba->end(), {std::uint8_t(red ? 255 : 0), 0, std::uint8_t(red ? 0 : 255), 255});
        }
    return rgba;
}

// A raw image of 200 x 100 at the frame's top-left corner shows a 160 x 90 render texture fed with pictures.
class FrameFeedRenderTest : public RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) return;
        SceneObject& canvas = RectTransform::CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& box = RectTransform::CreateObject("Video", &canvas);
        RectTransform::Of(box)->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 200);
        RectTransform::Of(box)->SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, 100);
        texture = std::make_shared<RenderTexture>("video", 160, 90);
        texture->SetFeed(feed);
        box.AddComponent<RawImage>().SetRenderTexture(texture);
    }

    std::shared_ptr<FrameFeed> feed = std::make_shared<FrameFeed>();
    std::shared_ptr<RenderTexture> texture;
};

} // namespace

TEST_F(FrameFeedRenderTest, ThePictureIsDrawnUprightAndFollowsEachNewOne) {
    ASSERT_TRUE(feed->SetPicture(16, 9, Quarters(16, 9)));
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(20, 10, Red)) << "top left";
    EXPECT_TRUE(p.Is(180, 10, Blue)) << "top right";
    EXPECT_TRUE(p.Is(20, 90, Blue)) << "bottom left";

    // A new picture of another size replaces it in the next frame.
    auto all = std::make_shared<std::vector<std::uint8_t>>(8 * 8 * 4, 255);
    for (std::size_t i = 1; i < all->size(); i += 4) (*all)[i] = (*all)[i + 1] = 0; // red
    ASSERT_TRUE(feed->SetPicture(8, 8, all));
    feed->SetFitMode(FitMode::FitVertically);
    p = Draw();
    // Square in a 16:9 target, its height fitted: 90 of 160 wide, black either side.
    EXPECT_TRUE(p.Is(100, 50, Red));
    EXPECT_TRUE(p.Is(10, 50, Black)) << "left band";
    EXPECT_TRUE(p.Is(190, 50, Black)) << "right band";
    EXPECT_TRUE(p.Is(100, 5, Red)) << "the height is filled";
}

TEST_F(FrameFeedRenderTest, FittingTheWidthLeavesBandsAboveAndBelow) {
    ASSERT_TRUE(feed->SetPicture(4, 1, Quarters(4, 1))); // 4:1, all blue (no top-left quarter at one row)
    feed->SetFitMode(FitMode::FitHorizontally);
    Pixels p = Draw();
    // 160 wide gives 40 high of 90: rows 25 to 65 of the texture, 28 to 72 of the image.
    EXPECT_TRUE(p.Is(100, 50, Blue));
    EXPECT_TRUE(p.Is(100, 10, Black));
    EXPECT_TRUE(p.Is(100, 90, Black));
}

TEST(FrameFeed, RefusesAPictureWhoseSizeDoesNotMatchItsBytes) {
    FrameFeed feed;
    EXPECT_FALSE(feed.SetPicture(4, 4, std::make_shared<std::vector<std::uint8_t>>(4 * 4 * 3)));
    EXPECT_FALSE(feed.SetPicture(0, 4, std::make_shared<std::vector<std::uint8_t>>()));
    EXPECT_FALSE(feed.SetPicture(2, 2, nullptr));
    EXPECT_EQ(feed.Version(), 0u);
    EXPECT_EQ(feed.PixelAt(0, 0), 0u);
    ASSERT_TRUE(feed.SetPicture(
        1, 1, std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4})));
    EXPECT_EQ(feed.PixelAt(0, 0), 0x01020304u);
    EXPECT_EQ(feed.Version(), 1u);
}
