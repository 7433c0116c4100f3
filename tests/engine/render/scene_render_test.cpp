#include "engine/core/SceneObject.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
#include "engine/scene3d/CameraLens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/RendererFixture.h"

using namespace Engine;

namespace {

const Color Gold = Render::HexColor(0xC9A227);
const Color Burgundy = Render::HexColor(0x6D1A36);

// 2 x 1 pixels: red on the left, blue on the right.
std::shared_ptr<Texture> RedBlue() {
    return Texture::Create("red-blue", 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
}

class SceneRenderTest : public RendererFixture {
protected:
    CameraBackground& MakeCamera() {
        SceneObject& object = SceneObject::Create("Camera");
        object.AddComponent<Camera>();
        CameraBackground& background = object.AddComponent<CameraBackground>();
        background.SetColor(Burgundy);
        return background;
    }
    // A quad of `size` at `distance` in front of a camera at the origin.
    MeshRenderer& MakeQuad(std::shared_ptr<Material> material, float distance, float size = 1) {
        SceneObject& object = SceneObject::Create("Quad");
        object.GetTransform().SetPosition({0, 0, distance});
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(Mesh::Quad(size, size));
        renderer.SetMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(SceneRenderTest, CameraBackgroundPictureFillsTheView) {
    MakeCamera().SetTexture(RedBlue());
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(10, 150, Color{1, 0, 0, 1}));
    EXPECT_TRUE(p.Is(390, 150, Color{0, 0, 1, 1}));
}

TEST_F(SceneRenderTest, MeshesDrawInPerspectiveWithDepthAndUnderTheCanvases) {
    MakeCamera();
    auto gold = std::make_shared<Material>(Material::Shader::UnlitColor);
    gold.get()->SetColor("color", Gold);
    auto textured = std::make_shared<Material>(Material::Shader::UnlitTexture);
    textured->SetTexture(RedBlue());
    // The textured quad is nearer and smaller: it hides the middle of the gold one whatever the order.
    MakeQuad(textured, 2, 0.5f);
    MakeQuad(gold, 4, 2);
    SceneObject& canvas = RectTransform::CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& strip = RectTransform::CreateObject("Strip", &canvas);
    RectTransform::Of(strip)->SetInsetAndSizeFromParentEdge(RectEdge::Top, 0, 20);
    RectTransform::Of(strip)->SetAnchors({0, 1}, {1, 1});
    RectTransform::Of(strip)->SetSizeDelta({0, 20});
    strip.AddComponent<Image>().SetColor(Color::White());

    Pixels p = Draw();
    EXPECT_TRUE(p.Is(5, 150, Burgundy)) << "background around the meshes";
    // At 4 units the 2-unit quad spans +-65 pixels from the centre; the near one +-32.
    EXPECT_TRUE(p.Is(200 - 50, 150, Gold)) << "far quad around the near one";
    EXPECT_TRUE(p.Is(200 - 70, 150, Burgundy));
    EXPECT_TRUE(p.Is(200 - 20, 150, Color{1, 0, 0, 1})) << "near textured quad, left texel";
    EXPECT_TRUE(p.Is(200 + 20, 150, Color{0, 0, 1, 1}));
    EXPECT_TRUE(p.Is(200, 5, Color::White())) << "canvas over the 3-D content";
    // Perspective with the default 60-degree field of view: half a unit per four of distance.
    int goldRows = 0;
    for (int y = 0; y < Height; ++y) goldRows += p.Is(200 - 50, y, Gold);
    EXPECT_NEAR(goldRows, Height * 0.25f / std::tan(30.0f * 3.14159265f / 180.0f), 3);
}

TEST_F(SceneRenderTest, PanelShaderRoundsCornersAndFades) {
    MakeCamera();
    auto panel = std::make_shared<Material>(Material::Shader::Panel);
    panel->SetColor("color", Gold);
    panel->SetFloat("cornerRadius", 0.3f);
    panel->SetFloat("opacity", 0.5f);
    MakeQuad(panel, 2, 1);
    Pixels p = Draw();
    const Color half{(Gold.r + Burgundy.r) / 2, (Gold.g + Burgundy.g) / 2, (Gold.b + Burgundy.b) / 2, 1};
    EXPECT_TRUE(p.Is(200, 150, half, 4)) << "half opacity over the background";
    // The quad spans +-65 pixels at this distance; its corner is cut.
    EXPECT_TRUE(p.Is(200 - 62, 150 - 62, Burgundy));
    EXPECT_TRUE(p.Is(200 - 62, 150, half, 4)) << "but not its edge";
}

// A 1 x 1 button face at distance 2 (it spans +-65 pixels around the centre), gold and square-cornered.
class ButtonPanelRenderTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        MakeCamera();
        _button->SetColor("_Color", Gold);
        MakeQuad(_button, 2, 1);
    }
    // How much brighter than the plain face a pixel is, summed over its channels (0..765).
    static int Brightening(const Pixels& p, int x, int y) {
        const std::uint8_t* c = p.At(x, y);
        return c[0] + c[1] + c[2] - static_cast<int>((Gold.r + Gold.g + Gold.b) * 255 + 0.5f);
    }
    std::shared_ptr<Material> _button = std::make_shared<Material>(Material::Shader::ButtonPanel);
};

TEST_F(ButtonPanelRenderTest, RoundsTheCornersOfItsFaceByTheShorterSide) {
    _button->SetFloat("_RoundValue", 0.3f);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(200, 150, Gold));
    EXPECT_TRUE(p.Is(200 - 62, 150 - 62, Burgundy)) << "cut corner";
    EXPECT_TRUE(p.Is(200 + 62, 150 + 62, Burgundy)) << "cut corner";
    EXPECT_TRUE(p.Is(200 - 62, 150, Gold)) << "straight edge";
    EXPECT_TRUE(p.Is(200, 150 + 62, Gold)) << "straight edge";

    // Fully rounded, a square face is a disc; twice as long in x as in z (drawn on the same square quad) it
    // is a stadium whose radius follows the short side, so its long edge is straight near the middle.
    _button->SetFloat("_RoundValue", 0.5f);
    p = Draw();
    EXPECT_TRUE(p.Is(200 - 25, 150 - 62, Burgundy)) << "outside the disc";
    _button->SetFloat("_ScaleX", 2);
    p = Draw();
    EXPECT_TRUE(p.Is(200 - 25, 150 - 62, Gold)) << "on the straight long edge";
    EXPECT_TRUE(p.Is(200 - 62, 150 - 62, Burgundy)) << "rounded end";
    EXPECT_TRUE(p.Is(200 - 62, 150, Gold)) << "tip of the rounded end";
    _button->SetFloat("_ScaleX", 1);

    _button->SetFloat("_RoundValue", 0);
    p = Draw();
    EXPECT_TRUE(p.Is(200 - 63, 150 - 63, Gold)) << "no rounding: square corners";
}

TEST_F(ButtonPanelRenderTest, ShineBandsBrightenTheDiagonalAtTheirPosition) {
    struct Case {
        const char* name;
        float first, second;
        bool centre, lowerLeft, upperRight;
    };
    // Points along one diagonal line of the face share a position: (u + 1 - v) / 2.
    const Case cases[] = {
        {"no bands", -1, -1, false, false, false},
        {"first band across the middle", 0.5f, -1, true, false, false},
        {"second band across the middle", -1, 0.5f, true, false, false},
        {"bands near both ends", 0.2f, 0.8f, false, true, true},
        {"bands past the face", 1.5f, -0.6f, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _button->SetFloat("_FirstShinePos", c.first);
        _button->SetFloat("_SecondShinePos", c.second);
        const Pixels p = Draw();
        auto shines = [&](int x, int y) { return Brightening(p, x, y) > 60; };
        EXPECT_EQ(shines(200, 150), c.centre);
        EXPECT_EQ(shines(200 - 30, 150 - 30), c.centre) << "same diagonal as the centre";
        EXPECT_EQ(shines(200 + 30, 150 + 30), c.centre) << "same diagonal as the centre";
        EXPECT_EQ(shines(200 - 39, 150 + 39), c.lowerLeft);
        EXPECT_EQ(shines(200 + 39, 150 - 39), c.upperRight);
        EXPECT_GE(Brightening(p, 200 - 39, 150 + 39), -6) << "a band never darkens";
    }
}

TEST_F(ButtonPanelRenderTest, PressingBlendsTowardThePressedColourOrDarkens) {
    _button->SetFloat("_GlobalAlpha", 0.5f);
    Pixels p = Draw();
    const Color halfDark{Gold.r / 2, Gold.g / 2, Gold.b / 2, 1};
    EXPECT_TRUE(p.Is(200, 150, halfDark, 4)) << "no pressed colour: half way to black";

    _button->SetColor("_PressedColor", Burgundy);
    p = Draw();
    const Color half{(Gold.r + Burgundy.r) / 2, (Gold.g + Burgundy.g) / 2, (Gold.b + Burgundy.b) / 2, 1};
    EXPECT_TRUE(p.Is(200, 150, half, 4));

    _button->SetFloat("_GlobalAlpha", 0);
    p = Draw();
    EXPECT_TRUE(p.Is(200, 150, Gold)) << "released";
}

TEST_F(ButtonPanelRenderTest, FloatingOffsetLiftsTheFaceAlongItsUpAxis) {
    auto covered = [&](const Pixels& p, int y) { return p.Is(200, y, Gold); };
    Pixels p = Draw();
    EXPECT_FALSE(covered(p, 150 - 80));
    EXPECT_TRUE(covered(p, 150 + 55));
    // A quarter of a unit at this distance is about 32 pixels.
    _button->SetFloat("_OffsetY", 0.25f);
    p = Draw();
    EXPECT_TRUE(covered(p, 150 - 80)) << "the top edge rose";
    EXPECT_FALSE(covered(p, 150 + 55)) << "the bottom edge rose";
    EXPECT_TRUE(covered(p, 150 - 32));
}

} // namespace

TEST_F(SceneRenderTest, ACameraWithALensProjectsThroughItsPrincipalPoint) {
    CameraBackground& background = MakeCamera();
    // A lens for pictures of the view's size whose centre is 50 pixels right of and 30 above the middle.
    background.GetSceneObject().AddComponent<CameraLens>().SetIntrinsics({300, 300, 250, 120, Width, Height});
    auto gold = std::make_shared<Material>(Material::Shader::UnlitColor);
    gold->SetColor("color", Gold);
    // 0.2 units at 4 in front: 15 pixels across through a focal length of 300.
    MakeQuad(gold, 4, 0.2f);
    Pixels p = Draw();
    EXPECT_TRUE(p.Is(250, 120, Gold));
    EXPECT_TRUE(p.Is(250 + 5, 120 - 5, Gold));
    EXPECT_TRUE(p.Is(250 + 10, 120, Burgundy));
    EXPECT_TRUE(p.Is(200, 150, Burgundy)) << "not where the field of view alone would put it";
}
