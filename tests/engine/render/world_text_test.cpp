/*
 * Builds a scene holding one text object, then sets strings on it and follows each through to what
 * is shown: the picture drawn, the material that carries it and the quad's mesh. SetUp fixes the
 * box, density and font and steps the scene once, but sets no string, so the test starts without a
 * picture.
 */
#include "engine/core/SceneObject.h"
#include "engine/image/Texture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

// The share of the picture's pixels that some glyph covers.
double Inked(const Engine::Texture& picture) {
    std::size_t inked = 0;
    // Any non-zero low byte counts as one whole pixel, so faint glyph edges weigh as much as solid
    // strokes.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) inked += (picture.PixelAt(x, y) & 0xff) > 0;
    return static_cast<double>(inked) / (picture.Width() * picture.Height());
}

struct WorldTextTest : ::testing::Test {
    Testing::Harness harness;
    Engine::WorldText* text = nullptr;

    void SetUp() override {
        harness.BuildScene("Text", [this](Engine::Scene&) {
            text = &Engine::SceneObject::Create("Prix").AddComponent<Engine::WorldText>();
            // At 1000 pixels per unit, a box of 0.3 by 0.05 gives a picture of 300 by 50 pixels.
            text->width = 0.3f;
            text->height = 0.05f;
            text->pixelsPerUnit = 1000;
            Engine::WorldText::Style style;
            style.family = "OpenSans";
            style.size = 0.03f;
            text->SetStyle(style);
        });
        harness.Step();
    }
};

TEST_F(WorldTextTest, DrawsItsTextAtItsDensityOnAQuadOfItsBox) {
    EXPECT_EQ(text->GetPicture(), nullptr) << "nothing to show yet";
    text->SetText("24,90 €");
    const auto picture = text->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 300);
    EXPECT_EQ(picture->Height(), 50);
    const double inked = Inked(*picture);
    // Loose bounds that hold across rasterisers: some glyphs were drawn, yet the box was not
    // simply filled.
    EXPECT_GT(inked, 0.03);
    EXPECT_LT(inked, 0.6);
    auto* renderer = text->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->GetMaterial()->GetTexture(), picture);
    ASSERT_NE(renderer->GetMesh(), nullptr);
    EXPECT_FLOAT_EQ(renderer->GetMesh()->positions[1].x - renderer->GetMesh()->positions[0].x, 0.3f);

    // The same text draws nothing again; another text, or none, does.
    text->SetText("24,90 €");
    EXPECT_EQ(text->GetPicture(), picture);
    text->SetText("1 €");
    EXPECT_NE(text->GetPicture(), picture);
    // Fewer glyphs in a box of the same size must cover a smaller share.
    EXPECT_LT(Inked(*text->GetPicture()), inked);
    text->SetText("");
    EXPECT_EQ(text->GetPicture(), nullptr);
    EXPECT_EQ(renderer->GetMesh(), nullptr);
}

} // namespace
