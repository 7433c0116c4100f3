#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/RenderTexture.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/ImageShape.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RendererFixture.h"

#include <algorithm>

using namespace Engine;

namespace {

const Color Burgundy = Render::HexColor(0x6D1A36);
const Color Gold = Render::HexColor(0xC9A227);
const Color Green{0, 1, 0, 1}, Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

// The screen camera at the origin sees burgundy and a gold quad. A second camera, far to the side where the
// screen camera cannot see, draws green and a red quad above its centre into an 80 x 40 render texture, shown
// by a raw image of 120 x 60 at (250, 20) from the frame's top-left corner, under a blue square at the
// top-left.
class RenderTextureTest : public RendererFixture {
protected:
    static constexpr Render::RectF Shown{250, 20, 120, 60};
    // Where the red quad's centre lands in the raw image: 0.55 units up at a distance of 2 with a 60-degree
    // field of view is 0.48 of the half height, 14 of the image's 30.
    static constexpr int RedX = 310, RedY = 36, MirrorY = 64;

    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) return;
        _screenCamera = &MakeCamera("ScreenCamera", {0, 0, 0}, Burgundy);
        MakeQuad(Gold, {0, 0, 4}, 2);
        _texture = std::make_shared<RenderTexture>("view", 80, 40);
        _textureCamera = &MakeCamera("TextureCamera", {100, 0, 0}, Green);
        // Deeper than the screen camera: it still draws first, and is not the one the pointer uses.
        _textureCamera->SetDepth(5);
        _textureCamera->SetTargetTexture(_texture);
        MakeQuad(Red, {100, 0.55f, 2}, 0.6f);

        SceneObject& canvas = RectTransform::CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& box = RectTransform::CreateObject("View", &canvas);
        RectTransform::Of(box)->SetInsetAndSizeFromParentEdge(RectEdge::Left, Shown.x, Shown.width);
        RectTransform::Of(box)->SetInsetAndSizeFromParentEdge(RectEdge::Top, Shown.y, Shown.height);
        _raw = &box.AddComponent<RawImage>();
        _raw->SetRenderTexture(_texture);
        // Drawn after the raw image: making a target mid-canvas must not lose the rest of the canvas.
        SceneObject& after = RectTransform::CreateObject("After", &canvas);
        RectTransform::Of(after)->SetInsetAndSizeFromParentEdge(RectEdge::Left, 0, 20);
        RectTransform::Of(after)->SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, 20);
        after.AddComponent<Image>().SetColor(Blue);
    }

    static Camera& MakeCamera(const char* name, Vector3 position, Color background) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<CameraBackground>().SetColor(background);
        return object.AddComponent<Camera>();
    }
    static void MakeQuad(Color color, Vector3 position, float size) {
        SceneObject& object = SceneObject::Create("Quad");
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(Mesh::Quad(size, size));
        auto material = std::make_shared<Material>(Material::Shader::UnlitColor);
        material->SetColor("color", color);
        renderer.SetMaterial(std::move(material));
    }
    static int CountRow(const Pixels& p, int y, Color c) {
        int n = 0;
        for (int x = static_cast<int>(Shown.x); x < static_cast<int>(Shown.Right()); ++x) n += p.Is(x, y, c);
        return n;
    }
    static bool IsPlaceholder(const Pixels& p, int x, int y) {
        return p.Is(x, y, Render::HexColor(0xE6E6E6)) || p.Is(x, y, Render::HexColor(0xC8C8C8));
    }
    // The screen camera's own picture, wherever the raw image is not.
    static void ExpectScreenUnaffected(const Pixels& p) {
        EXPECT_TRUE(p.Is(5, 5, Blue)) << "the canvas after the raw image";
        EXPECT_TRUE(p.Is(25, 5, Burgundy));
        EXPECT_TRUE(p.Is(5, 295, Burgundy));
        EXPECT_TRUE(p.Is(395, 295, Burgundy));
        // At 4 units the 2-unit quad spans +-65 pixels from the frame's centre, in the frame's aspect.
        EXPECT_TRUE(p.Is(200 - 60, 150, Gold));
        EXPECT_TRUE(p.Is(200 + 60, 150, Gold));
        EXPECT_TRUE(p.Is(200 - 70, 150, Burgundy));
        EXPECT_TRUE(p.Is(200, 150 + 60, Gold));
        EXPECT_TRUE(p.Is(200, 150 + 70, Burgundy));
    }

    Camera* _screenCamera = nullptr;
    Camera* _textureCamera = nullptr;
    std::shared_ptr<RenderTexture> _texture;
    RawImage* _raw = nullptr;
};

TEST_F(RenderTextureTest, RawImageShowsWhatTheCameraDrewThisFrame) {
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(RedX, RedY, Red)) << "the quad, upright";
    EXPECT_TRUE(p.Is(RedX, MirrorY, Green)) << "not turned over";
    EXPECT_TRUE(p.Is(static_cast<int>(Shown.x) + 3, static_cast<int>(Shown.y) + 3, Green));
    EXPECT_TRUE(p.Is(static_cast<int>(Shown.Right()) - 3, static_cast<int>(Shown.Bottom()) - 3, Green));
    // The texture's own aspect: 5 of its 40 rows either side is 7.8 of the image's pixels, across as down.
    EXPECT_NEAR(CountRow(p, RedY, Red), 16, 3);
    ExpectScreenUnaffected(p);
    EXPECT_EQ(Camera::GetActive(), _screenCamera) << "the pointer goes through the screen's camera";
}

TEST_F(RenderTextureTest, CamerasSharingATextureDrawOverEachOther) {
    // Without a background of its own, the deeper camera adds its meshes over the first one's picture.
    SceneObject& second = SceneObject::Create("SecondTextureCamera");
    second.GetTransform().SetPosition({100, 0, 0});
    Camera& camera = second.AddComponent<Camera>();
    camera.SetDepth(6);
    camera.SetTargetTexture(_texture);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(RedX, MirrorY, Green)) << "the texture is cleared once a frame, not once a camera";
    EXPECT_TRUE(p.Is(RedX, RedY, Red));
    ExpectScreenUnaffected(p);
}

TEST_F(RenderTextureTest, TranslucentPictureBlendsOnceOverWhatIsBehind) {
    _textureCamera->GetComponent<CameraBackground>()->SetColor(Green.WithAlpha(0.5f));
    _raw->GetSceneObject().AddComponent<ImageShape>().SetCornerRadius(8);
    Pixels p = Draw();
    const Color half{Burgundy.r / 2, (1 + Burgundy.g) / 2, Burgundy.b / 2, 1};
    EXPECT_TRUE(p.Is(RedX, MirrorY, half, 4)) << "half green over the burgundy screen";
    EXPECT_TRUE(p.Is(RedX, RedY, Red)) << "the opaque quad";
    // The rounded rim goes through the other shader.
    EXPECT_TRUE(p.Is(static_cast<int>(Shown.x) + 1, RedY, half, 4)) << "along the rim";
    EXPECT_TRUE(p.Is(static_cast<int>(Shown.x), static_cast<int>(Shown.y), Burgundy)) << "the cut corner";
}

TEST_F(RenderTextureTest, DisabledCameraDrawsNothingNew) {
    _textureCamera->SetEnabled(false);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(RedX, RedY, Burgundy)) << "a texture never drawn is transparent";
    EXPECT_TRUE(p.Is(RedX, MirrorY, Burgundy));
    ExpectScreenUnaffected(p);

    _textureCamera->SetEnabled(true);
    Draw();
    _textureCamera->GetComponent<CameraBackground>()->SetColor(Blue);
    _textureCamera->SetEnabled(false);
    p = Draw();
    EXPECT_TRUE(p.Is(RedX, MirrorY, Green)) << "the last picture stays";
    EXPECT_TRUE(p.Is(RedX, RedY, Red));
    ExpectScreenUnaffected(p);
}

TEST_F(RenderTextureTest, ResizingRemakesTheTarget) {
    Draw();
    // Twice as tall as wide: the camera's aspect follows, so the quad covers four times the columns.
    _texture->Resize(40, 80);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(RedX, RedY, Red));
    EXPECT_TRUE(p.Is(RedX, MirrorY, Green));
    EXPECT_NEAR(CountRow(p, RedY, Red), 62, 4);
    ExpectScreenUnaffected(p);
}

TEST_F(RenderTextureTest, SizesTheGpuCannotHoldShowThePlaceholder) {
    struct Case {
        const char* what;
        int width, height;
    };
    const Case cases[] = {
        {"zero wide", 0, 40},
        {"zero high", 80, 0},
        {"negative", -8, 40},
        {"over the GPU's side", 100000, 4},
        {"over the pixel budget", 8192, 8192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto capture = std::make_shared<CaptureLogSink>();
        Log::AddSink(capture);
        _texture->Resize(c.width, c.height);
        Pixels p = Draw();
        EXPECT_EQ(capture->Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture->Contains("\"view\"", LogLevel::Error));
        EXPECT_TRUE(IsPlaceholder(p, RedX, RedY));
        EXPECT_TRUE(IsPlaceholder(p, RedX, MirrorY));
        ExpectScreenUnaffected(p);
        Draw();
        Log::RemoveSink(capture);
        EXPECT_EQ(capture->Count(LogLevel::Error), 1) << "reported once for the size";

        _texture->Resize(80, 40);
        p = Draw();
        EXPECT_TRUE(p.Is(RedX, RedY, Red)) << "a good size again draws again";
        EXPECT_TRUE(p.Is(RedX, MirrorY, Green));
    }
}

TEST_F(RenderTextureTest, TextureSourceAndRenderTextureReplaceEachOther) {
    _raw->SetTexture(Texture::Create("still", 1, 1, {0, 0, 255, 255}));
    EXPECT_EQ(_raw->GetRenderTexture(), nullptr);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(RedX, RedY, Blue)) << "the still picture, not the camera's";
    _raw->SetRenderTexture(_texture);
    EXPECT_EQ(_raw->GetTexture(), nullptr);
    p = Draw();
    EXPECT_TRUE(p.Is(RedX, RedY, Red));
}

} // namespace
