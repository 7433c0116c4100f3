#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/HexColor.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/OffscreenFixture.h"

#include <functional>
#include <optional>

using namespace Engine;

namespace {

const Color Cream = Render::HexColor(0xFAF6F0);
const Color Burgundy = Render::HexColor(0x6D1A36);
const Color Gold = Render::HexColor(0xC9A227);
constexpr int Width = 200, Height = 160;

// The shared off-screen context with what a window adds: presents are counted, what shows can be lost, and
// an own surface (a target standing in for the window's buffer) can be offered.
class WatchedContext : public Render::GraphicsContext {
public:
    explicit WatchedContext(Render::OffscreenContext& real) : _real(real) {}
    void MakeCurrent() override { _real.MakeCurrent(); }
    int PixelWidth() const override { return _real.PixelWidth(); }
    int PixelHeight() const override { return _real.PixelHeight(); }
    std::optional<Render::Surface> OwnSurface() const override {
        return own ? std::optional(own->GetSurface()) : std::nullopt;
    }
    void Present(const Render::RenderTarget* frame) override {
        ++presents;
        presentedOwn = frame == nullptr;
        shows = true;
        _real.Present(frame);
    }
    bool ShowsLastFrame() const override { return shows; }

    int presents = 0;
    bool presentedOwn = false;
    bool shows = true;
    std::unique_ptr<Render::RenderTarget> own;

private:
    Render::OffscreenContext& _real;
};

class FrameRepeatTest : public OffscreenFixture {
public:
    void SetUp() override {
        OffscreenFixture::SetUp();
        _context->Resize(Width, Height);
        watched = std::make_unique<WatchedContext>(*_context);
        runtime = std::make_unique<Runtime>();
        runtime->Service<UiSystem>().SetScreenSize({Width, Height});
        runtime->GetScenes().CreateScene("Test");
        renderer = std::make_unique<Render::Renderer>(*runtime, *watched);
        renderer->SetClearColor(Cream);
        canvas = &RectTransform::CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        card = &Box("Card", {20, 20, 80, 60}).AddComponent<Image>();
        card->SetColor(Burgundy);
        picture = &Box("Picture", {120, 20, 40, 40}).AddComponent<RawImage>();
        picture->SetColor(Gold);
        Text& label = Box("Label", {20, 100, 160, 40}).AddComponent<Text>();
        label.SetText("Cuvée");
    }
    void TearDown() override {
        renderer.reset();
        runtime.reset();
    }
    SceneObject& Box(const char* name, Render::RectF r) {
        SceneObject& o = RectTransform::CreateObject(name, canvas);
        auto& t = *RectTransform::Of(o);
        t.SetInsetAndSizeFromParentEdge(RectEdge::Left, r.x, r.width);
        t.SetInsetAndSizeFromParentEdge(RectEdge::Top, r.y, r.height);
        return o;
    }
    // Steps one frame; whether it was drawn and presented.
    bool Presented() {
        const int before = watched->presents;
        runtime->Step(1.0 / 60);
        return watched->presents != before;
    }
    void Resize(int width, int height) {
        _context->Resize(width, height);
        runtime->Service<UiSystem>().SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    }
    Pixels Frame() { return {renderer->FrameWidth(), renderer->FrameHeight(), renderer->ReadFrame()}; }

    std::unique_ptr<WatchedContext> watched;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<Render::Renderer> renderer;
    SceneObject* canvas = nullptr;
    Image* card = nullptr;
    RawImage* picture = nullptr;
};

TEST_F(FrameRepeatTest, AFrameThatChangesNothingIsNeitherSentNorPresentedAndStillReadsBack) {
    EXPECT_TRUE(Presented());
    EXPECT_FALSE(Presented());
    EXPECT_FALSE(Presented());
    EXPECT_EQ(renderer->RepeatedFrames(), 2u);
    Pixels p = Frame();
    EXPECT_TRUE(p.Is(50, 50, Burgundy));
    EXPECT_TRUE(p.Is(140, 40, Gold));
    EXPECT_TRUE(p.Is(190, 150, Cream));
}

TEST_F(FrameRepeatTest, ADrawnFrameIsAsked) {
    renderer->SetRedrawUnchanged(true);
    EXPECT_TRUE(Presented());
    EXPECT_TRUE(Presented());
    EXPECT_EQ(renderer->RepeatedFrames(), 0u);
}

struct ChangeCase {
    const char* name;
    std::function<void(FrameRepeatTest&)> change;
    // Where the change shows, and its colour there; no check when the colour is not known.
    int x = -1, y = -1;
    Color shows;
};

class FrameChangeTest : public FrameRepeatTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FrameChangeTest, IsDrawn) {
    const ChangeCase& c = GetParam();
    ASSERT_TRUE(Presented());
    ASSERT_FALSE(Presented());
    c.change(*this);
    EXPECT_TRUE(Presented()) << "the frame after the change";
    if (c.x >= 0) {
        Pixels p = Frame();
        EXPECT_TRUE(p.Is(c.x, c.y, c.shows));
    }
}

std::shared_ptr<Texture> Blue() {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 4; ++i) rgba.insert(rgba.end(), {0, 0, 255, 255});
    return Texture::Create("blue", 2, 2, std::move(rgba));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameChangeTest,
    ::testing::Values(
        ChangeCase{"Colour", [](FrameRepeatTest& test) { test.card->SetColor(Gold); }, 50, 50, Gold},
        ChangeCase{"Moved",
                   [](FrameRepeatTest& test) {
                       RectTransform::Of(test.card->GetSceneObject())
                           ->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 80);
                   },
                   90, 50, Cream},
        ChangeCase{"TextureArrived",
                   [](FrameRepeatTest& test) {
                       test.picture->SetColor(Color::White());
                       test.picture->SetTexture(Blue());
                   },
                   140, 40, Color{0, 0, 1, 1}},
        ChangeCase{
            "TextChanged",
            [](FrameRepeatTest& test) { test.canvas->GetChild(2).GetComponent<Text>()->SetText("Cuvées"); },
            -1, -1, Color{}},
        ChangeCase{"Resized", [](FrameRepeatTest& test) { test.Resize(Width + 20, Height); }, Width + 10, 150,
                   Cream},
        ChangeCase{"WindowUncovered", [](FrameRepeatTest& test) { test.watched->shows = false; }, 50, 50,
                   Burgundy},
        ChangeCase{"CameraBackground",
                   [](FrameRepeatTest&) {
                       SceneObject& camera = SceneObject::Create("Camera");
                       camera.AddComponent<Camera>();
                       camera.AddComponent<CameraBackground>().SetColor(Gold);
                   },
                   190, 150, Gold}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(FrameRepeatTest, FramesWithACameraAreDrawnEveryTime) {
    // A camera drawing into a texture shown by the picture: what it sees may change without the UI changing.
    auto view = std::make_shared<RenderTexture>("view", 20, 20);
    SceneObject& camera = SceneObject::Create("Camera");
    camera.AddComponent<Camera>().SetTargetTexture(view);
    camera.AddComponent<CameraBackground>().SetColor(Burgundy);
    picture->SetColor(Color::White());
    picture->SetRenderTexture(view);
    EXPECT_TRUE(Presented());
    EXPECT_TRUE(Presented());
    EXPECT_EQ(renderer->RepeatedFrames(), 0u);
    EXPECT_TRUE(Frame().Is(140, 40, Burgundy));
    camera.SetActive(false);
    EXPECT_TRUE(Presented());
    EXPECT_FALSE(Presented()) << "without a camera at work the UI alone tells";
}

TEST_F(FrameRepeatTest, FramesGoStraightToTheOwnSurfaceAndAreDrawnAgainToBeRead) {
    watched->own = std::make_unique<Render::RenderTarget>(Width, Height);
    EXPECT_TRUE(Presented());
    EXPECT_TRUE(watched->presentedOwn) << "no copy from an off-screen frame";
    EXPECT_TRUE(Read(*watched->own).Is(50, 50, Burgundy));
    EXPECT_FALSE(Presented());
    Pixels p = Frame();
    ASSERT_EQ(p.width, Width);
    EXPECT_TRUE(p.Is(50, 50, Burgundy));
    EXPECT_TRUE(p.Is(140, 40, Gold));
    // The frame read back went elsewhere: the next one is drawn to the own surface again.
    EXPECT_TRUE(Presented());
    EXPECT_TRUE(watched->presentedOwn);
    EXPECT_FALSE(Presented());
}

} // namespace
