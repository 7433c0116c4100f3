/*
 * Checks how UI graphics decide what is drawn. Image fills are judged by asking IsFilledAt, either
 * over a sample grid that Measure sums into a Coverage or at single points beside an expected
 * edge. The remaining tests read results back after changing components: fitted rectangles,
 * opacity multiplied through nested groups, and the runs and character counts of rich text.
 * Several tests keep changing one object, so later expectations build on the settings made
 * earlier.
 */
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Image;
using Engine::Vector2;

namespace {

// Fraction of a sample grid over the rectangle that the fill draws, and of each quadrant.
struct Coverage {
    float total = 0, upperRight = 0, upperLeft = 0, lowerLeft = 0, lowerRight = 0;
};

Coverage Measure(const Image& image) {
    // The even count puts samples at cell midpoints, so none falls on the 0.5 dividing lines:
    // index 99 gives 0.4975 and index 100 gives 0.5025.
    constexpr int n = 200;
    Coverage c;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vector2 uv{(i + 0.5f) / n, (j + 0.5f) / n};
            if (!image.IsFilledAt(uv)) continue;
            // One sample is 1/40000 of the whole. A quadrant holds 10000 samples, so its share is
            // scaled by 4 and a fully drawn quadrant sums to about 1.
            const float cell = 1.0f / (n * n);
            c.total += cell;
            (uv.x >= 0.5f ? (uv.y >= 0.5f ? c.upperRight : c.lowerRight)
                          : (uv.y >= 0.5f ? c.upperLeft : c.lowerLeft)) += cell * 4;
        }
    return c;
}

TEST(ImageFillTest, RadialFillFromTheTopAtAQuarterCoversTheUpperRightQuarter) {
    Image image;
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(Image::FillOrigin::Top);
    image.SetFillAmount(0.25f);
    Coverage c = Measure(image);
    EXPECT_NEAR(c.total, 0.25f, 0.01f);
    EXPECT_NEAR(c.upperRight, 1.0f, 0.02f);
    EXPECT_NEAR(c.upperLeft + c.lowerLeft + c.lowerRight, 0.0f, 0.02f);

    image.SetFillClockwise(false);
    c = Measure(image);
    EXPECT_NEAR(c.upperLeft, 1.0f, 0.02f) << "counter-clockwise turns the other way";

    // The fill still turns counter-clockwise here; past half a turn the drawn share must keep
    // following the amount.
    image.SetFillAmount(0.9f);
    EXPECT_NEAR(Measure(image).total, 0.9f, 0.01f);
}

TEST(ImageFillTest, FillAmountsAreClampedAndOtherMethodsFillFromTheirEdge) {
    Image image;
    EXPECT_TRUE(image.IsFilledAt({0.99f, 0.99f})) << "a simple image is all drawn";
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillOrigin(Image::FillOrigin::Left);
    image.SetFillAmount(0.3f);
    EXPECT_TRUE(image.IsFilledAt({0.29f, 0.5f}));
    EXPECT_FALSE(image.IsFilledAt({0.31f, 0.5f}));
    // NaN is ignored rather than clamped, so the earlier 0.3 survives. Out-of-range numbers behave
    // differently: 7 becomes 1.
    image.SetFillAmount(NAN);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.3f);
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_FALSE(image.IsFilledAt({0.5f, 0.5f}));
}

TEST(ImageFillTest, PreservedAspectFitsInsideTheRectangle) {
    // The height limits the fit: 100 high at aspect 2 is 200 wide, and the spare 200 is split
    // evenly, giving x = 100.
    const Engine::Rect r = Image::FitAspect({0, 0, 400, 100}, 2.0f);
    EXPECT_EQ(r, (Engine::Rect{100, 0, 200, 100}));
    // An aspect that is not a number, or a rectangle of negative width, returns the rectangle
    // unchanged.
    EXPECT_EQ(Image::FitAspect({0, 0, 400, 100}, NAN), (Engine::Rect{0, 0, 400, 100}));
    EXPECT_EQ(Image::FitAspect({0, 0, -5, 100}, 1), (Engine::Rect{0, 0, -5, 100}));
}

TEST(GraphicTest, GroupsMultiplyOpacityDownTheTree) {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Ui");
    auto& canvas = Testing::MakeCanvas(scene, "Canvas");
    auto& panel = Testing::MakeBox(canvas, "Panel", {0, 0, 100, 100});
    auto& text = Testing::MakeBox(panel, "Label", {0, 0, 100, 100}).AddComponent<Engine::Text>();
    text.SetColor({1, 1, 1, 0.5f});
    canvas.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    auto& inner = panel.AddComponent<Engine::CanvasGroup>();
    inner.SetAlpha(0.5f);
    // The text's own 0.5 times the panel's 0.5 times the canvas's 0.5. A disabled group drops out
    // of the product, leaving 0.25.
    EXPECT_FLOAT_EQ(text.GetEffectiveAlpha(), 0.125f);
    inner.SetEnabled(false);
    EXPECT_FLOAT_EQ(text.GetEffectiveAlpha(), 0.25f);
    EXPECT_TRUE(text.IsDrawn());
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(text.IsDrawn());
}

TEST(TextComponentTest, RichTextCanBeTurnedOffAndTypingCountsVisibleCharacters) {
    Testing::Harness harness;
    auto& canvas = Testing::MakeCanvas(harness.EmptyScene("Ui"), "Canvas");
    auto& text = Testing::MakeBox(canvas, "Label", {0, 0, 100, 100}).AddComponent<Engine::Text>();
    text.SetText("<b>Pinot</b> noir");
    // Tags do not count: "Pinot noir" has 10 characters, in one run for the bold word and one for
    // the rest. With rich text off the 7 tag characters count too, making 17.
    EXPECT_EQ(text.GetVisibleCharacterCount(), 10u);
    EXPECT_EQ(text.GetRuns().size(), 2u);
    text.SetRichText(false);
    EXPECT_EQ(text.GetVisibleCharacterCount(), 17u);
    ASSERT_EQ(text.GetRuns().size(), 1u);
    EXPECT_EQ(text.GetRuns()[0].text, "<b>Pinot</b> noir");
    // Neither bad size sticks: afterwards the size reads 14, a value this test never sets.
    text.SetFontSize(NAN);
    text.SetFontSize(-3);
    EXPECT_FLOAT_EQ(text.GetFontSize(), 14);
}

} // namespace
