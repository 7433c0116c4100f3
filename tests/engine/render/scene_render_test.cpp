#include "engine/core/SceneObject.h"
#include "engine/image/Texture.h"
#include "engine/render/CameraBackground.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene3d/Camera.h"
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

} // namespace
