/*
 * Draws small scenes with a Painter into a 100 x 80 offscreen target, then checks the pixels read
 * back, the painter's own counts and its answer on whether a frame repeats the last one sent. The
 * fixture opens a frame on a cream background before the test body, so a test can record shapes at
 * once, and Finish ends the frame and reads it back. Tests that need further frames call Begin
 * themselves. Expected values are worked out by hand from the geometry, except for soft shapes,
 * which are compared pixel by pixel with a coverage formula computed on the CPU.
 */
#include "engine/render/Painter.h"

#include "engine/render/GlTexture.h"
#include "engine/render/text/GlyphAtlas.h"
#include "tests/engine/render/OffscreenFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace Engine::Render;

namespace {

const Engine::Color Cream = Engine::Render::HexColor(0xFAF6F0);
const Engine::Color Burgundy = Engine::Render::HexColor(0x6D1A36);
const Engine::Color Red{1, 0, 0, 1}, Blue{0, 0, 1, 1};

class PainterTest : public OffscreenFixture {
protected:
    void SetUp() override {
        OffscreenFixture::SetUp();
        _atlas = std::make_unique<GlyphAtlas>(256);
        _painter = std::make_unique<Painter>(*_atlas);
        _target = std::make_unique<RenderTarget>(100, 80);
        // A fatal failure here returns before Begin and makes GoogleTest skip the test body, so
        // nothing is drawn with an invalid painter.
        ASSERT_TRUE(_painter->IsValid());
        _painter->Begin(*_target, &Cream);
    }
    // Closes the frame that is open. A test that draws again afterwards has to call Begin first.
    Pixels Finish() {
        _painter->End();
        return Read(*_target);
    }

public:
    // Public because the lambdas in the RepeatCase table are not members and reach these through a
    // PainterTest reference. The atlas is declared before the painter built from it, so it is
    // destroyed after it.
    std::unique_ptr<GlyphAtlas> _atlas;
    std::unique_ptr<Painter> _painter;
    std::unique_ptr<RenderTarget> _target, _other;
};

TEST_F(PainterTest, SolidRectangleCoversExactlyItsPixelsTopDown) {
    // Covers columns 10 to 39 and rows 20 to 29; the checks take the corner pixels inside and the
    // first pixels outside.
    _painter->FillRect({10, 20, 30, 10}, Burgundy);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(10, 20, Burgundy));
    EXPECT_TRUE(p.Is(39, 29, Burgundy));
    EXPECT_TRUE(p.Is(9, 20, Cream));
    EXPECT_TRUE(p.Is(40, 25, Cream));
    EXPECT_TRUE(p.Is(20, 30, Cream)) << "row 30 lies below the rectangle; rows must not be flipped";
    EXPECT_TRUE(p.Is(20, 19, Cream));
}

TEST_F(PainterTest, RoundedRectangleLeavesCornersOpen) {
    _painter->FillRoundedRect({10, 10, 60, 40}, 12, Burgundy);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(40, 30, Burgundy));
    EXPECT_TRUE(p.Is(40, 11, Burgundy));
    // The corner's circle has its centre at (22, 22). This pixel's centre, (11.5, 11.5), is 10.5
    // away on both axes, about 14.8 in all, which is beyond the radius of 12.
    EXPECT_TRUE(p.Is(11, 11, Cream)) << "corner must be cut";
    EXPECT_TRUE(p.Is(68, 48, Cream));
}

TEST_F(PainterTest, ShadowFadesOutsideTheShape) {
    _painter->DrawShadow({20, 20, 40, 30}, 8, 10, Engine::Color{0, 0, 0, 1});
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(40, 35, Engine::Color{0, 0, 0, 1}));
    // The right edge is at x = 60 and the blur of 10 fades from 5 pixels inside it to 5 outside.
    // Pixel 60 is about 45% covered and pixel 64 about 5%, so red rises from about 138 to 237
    // towards the background's 250.
    const int edge = p.At(60, 35)[0], outer = p.At(64, 35)[0], far = p.At(75, 35)[0];
    EXPECT_GT(edge, 20);
    EXPECT_LT(edge, 230) << "half-way on the edge";
    EXPECT_GT(outer, edge) << "lighter further out";
    EXPECT_TRUE(p.Is(75, 35, Cream)) << far;
}

TEST_F(PainterTest, ShadowCentreHiddenByAnOccluderIsNotDrawn) {
    _painter->DrawShadow({10, 10, 80, 60}, 4, 6, Engine::Color{0, 0, 0, 1}, {10, 10, 80, 60});
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(50, 40, Cream)) << "left for the card drawn over it";
    // This pixel's centre is 2.5 inside the edge, where a blur of 6 gives about 92% coverage; the
    // wide tolerance allows for the cream that still shows through.
    EXPECT_TRUE(p.Is(12, 40, Engine::Color{0, 0, 0, 1}, 40)) << "the rim is drawn";
}

// Rounded fills and shadows are drawn in parts (corners through the distance function, straight edges as
// alpha ramps, the centre flat): every pixel must still get the rounded box's coverage at its centre.
struct SoftShapeCase {
    const char* name;
    RectF shape;
    float radius, blur; // blur 0: a fill, whose edge is one pixel soft
};

// Computes the reference coverage at a point from its signed distance to the rounded box, negative
// inside. Folding the point about the box's centre lets one corner stand for all four.
float RoundedBoxCoverage(const SoftShapeCase& c, float px, float py) {
    // A radius over half the shorter side would make opposite corners overlap, so it is capped
    // there.
    const float r = std::min(c.radius, std::min(c.shape.width, c.shape.height) / 2);
    const float qx = std::abs(px - (c.shape.x + c.shape.width / 2)) - c.shape.width / 2 + r;
    const float qy = std::abs(py - (c.shape.y + c.shape.height / 2)) - c.shape.height / 2 + r;
    // The hypot term measures from the corner circle's centre, or straight out from a side when
    // only one of qx and qy is positive. The min term applies when both are negative, deep inside,
    // and gives the distance to the nearer side.
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
    // Half coverage falls on the outline, and the ramp is as wide as the blur, or one pixel for a
    // fill. With a blur of 10, a point 2.5 outside gets 0.5 - 0.25 = 0.25.
    return std::clamp(0.5f - d / std::max(c.blur, 1.0f), 0.0f, 1.0f);
}

TEST_F(PainterTest, SoftShapesGetTheRoundedBoxCoverageAtEveryPixel) {
    const Engine::Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    for (const SoftShapeCase& c : {SoftShapeCase{"fill", {10.5f, 9.25f, 61, 43}, 12, 0},
                                   SoftShapeCase{"square fill", {20.25f, 20.75f, 30, 20}, 0.5f, 0},
                                   SoftShapeCase{"shadow", {22.5f, 18, 45, 35}, 8, 10},
                                   SoftShapeCase{"square shadow", {25, 25, 40, 25}, 0, 7.5f},
                                   SoftShapeCase{"wide blur", {30, 25, 40, 30}, 4, 16}}) {
        SCOPED_TRACE(c.name);
        // On the first pass the frame from SetUp is still open, so Begin has to work without an
        // End before it. Black on white lets the red channel alone give the coverage.
        _painter->Begin(*_target, &white);
        if (c.blur > 0)
            _painter->DrawShadow(c.shape, c.radius, c.blur, black);
        else
            _painter->FillRoundedRect(c.shape, c.radius, black);
        const Pixels p = Finish();
        // A fill is cut at its own rectangle, so the outer half of its edge ramp is not drawn. The
        // square fill ends at x = 50.25: pixel 50, centred at 50.5, would get 0.25 from the
        // formula but must stay white. A shadow's quad is enlarged by the whole blur, more than
        // the half its ramp needs.
        const RectF quad = c.blur > 0 ? c.shape.Inflate(c.blur) : c.shape;
        int wrong = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const float cover = quad.Contains(cx, cy) ? RoundedBoxCoverage(c, cx, cy) : 0;
                const int expected = static_cast<int>((1 - cover) * 255 + 0.5f);
                // The increment runs only for a mismatch, so wrong counts them all while just the
                // first five are printed.
                if (std::abs(p.At(x, y)[0] - expected) > 3 && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(p.At(x, y)[0]) << ", not "
                                  << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(PainterTest, AShadowOffsetFromItsCardStillShowsWhereTheCardDoesNotCover) {
    // The card's band between its rounded corners, 3 px above the shadow: the shadow's centre shows below.
    _painter->DrawShadow({10, 13, 80, 50}, 6, 4, Engine::Color{0, 0, 0, 1}, {10, 16, 80, 38});
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(50, 40, Cream)) << "left for the card drawn over it";
    // With a blur of 4 the shadow is solid from 2 pixels inside its edges, which are at y = 13 and
    // 63. Rows 58 and 15 have centres 4.5 and 2.5 inside, and both lie outside the occluder's rows
    // 16 to 53.
    EXPECT_TRUE(p.Is(50, 58, Engine::Color{0, 0, 0, 1})) << "below the card, the shadow's centre";
    EXPECT_TRUE(p.Is(50, 15, Engine::Color{0, 0, 0, 1})) << "above the band, where the card's corners round";
}

TEST_F(PainterTest, TexturedQuadSamplesTheImageAndSlicesKeepCorners) {
    // 4x4 texture: red border one pixel wide, blue centre.
    std::vector<std::uint8_t> rgba(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool border = x == 0 || y == 0 || x == 3 || y == 3;
            std::uint8_t* px = rgba.data() + (y * 4 + x) * 4;
            px[0] = border ? 255 : 0, px[1] = 0, px[2] = border ? 0 : 255, px[3] = 255;
        }
    // Nearest filtering keeps red and blue from mixing where texels are enlarged, so the checks
    // can expect pure colours.
    GlTexture texture(4, 4, rgba.data(), TextureFilter::Nearest);
    // The one-texel borders come out 4 pixels wide: columns 10 to 13 and 66 to 69. Plain
    // stretching would make them 60 / 4 = 15 wide and turn pixel 15 red.
    _painter->DrawSliced(texture, {10, 10, 60, 40}, {0, 0, 1, 1}, {1, 1, 1, 1}, 4, Engine::Color{});
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(11, 30, Red)) << "left border stays 4 pixels wide";
    EXPECT_TRUE(p.Is(13, 30, Red));
    EXPECT_TRUE(p.Is(15, 30, Blue));
    EXPECT_TRUE(p.Is(40, 30, Blue));
    EXPECT_TRUE(p.Is(67, 30, Red));
}

TEST_F(PainterTest, ClipLimitsDrawingAndNests) {
    _painter->PushClip({0, 0, 50, 80});
    _painter->PushClip({25, 0, 75, 40});
    // Only the overlap of both clips, x 25 to 50 and y 0 to 40, may turn red. Pixel (60, 20) is
    // inside the second clip alone, so it shows whether the first still applies.
    _painter->FillRect({0, 0, 100, 80}, Red);
    _painter->PopClip();
    _painter->PopClip();
    _painter->FillRect({90, 70, 10, 10}, Blue);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(30, 20, Red));
    EXPECT_TRUE(p.Is(20, 20, Cream));
    EXPECT_TRUE(p.Is(60, 20, Cream));
    EXPECT_TRUE(p.Is(30, 50, Cream));
    EXPECT_TRUE(p.Is(95, 75, Blue)) << "clip popped";
}

TEST_F(PainterTest, OnlyPixelsInsideTheClipAndTargetAreCountedAndSent) {
    _painter->PushClip({10.5f, 0, 19.5f, 80}); // the scissor lets whole pixels 10 to 29 through
    EXPECT_TRUE(_painter->IsVisible({29.5f, 10, 5, 5}));
    EXPECT_FALSE(_painter->IsVisible({30, 10, 5, 5}));
    _painter->FillRect({0, 0, 100, 10}, Red);   // 20 x 10 of it shows
    _painter->FillRect({40, 20, 10, 10}, Blue); // wholly outside: not sent
    _painter->PopClip();
    _painter->FillRect({90, 70, 20, 20}, Blue); // half off the target: 10 x 10
    // Read before End, so the count has to be kept while quads are recorded, after cutting them to
    // the clip and the target.
    EXPECT_DOUBLE_EQ(_painter->PixelsFilled(), 200 + 100);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(45, 25, Cream));
    EXPECT_TRUE(p.Is(95, 75, Blue));
    EXPECT_EQ(_painter->DrawCalls(), 2u) << "the culled quad makes no batch of its own";
}

TEST_F(PainterTest, RadialFillSweepsClockwiseFromTheTop) {
    // A quarter turn about the centre (60, 40) fills x 60 to 100, y 0 to 40. A sweep the other way
    // would fill (40, 20) instead, and one that went too far would reach (70, 60).
    _painter->DrawRadial(_atlas->Texture(), {20, 0, 80, 80}, _atlas->WhiteUv(), Red, 0.25f);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(70, 20, Red)) << "top-right quarter";
    EXPECT_TRUE(p.Is(40, 20, Cream)) << "top-left not yet swept";
    EXPECT_TRUE(p.Is(70, 60, Cream));
}

TEST_F(PainterTest, TranslucentColourBlendsOverTheBackground) {
    _painter->FillRect({0, 0, 100, 80}, Engine::Color{0, 0, 0, 0.5f});
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(50, 40, Engine::Color{Cream.r / 2, Cream.g / 2, Cream.b / 2, 1}, 3));
}

} // namespace

// A first frame of a flat fill and a picture is sent; the second, recorded with one change, repeats it or
// not.
struct RepeatCase {
    const char* name;
    // Runs after the second frame's Begin and before the usual drawing; it may call Begin again to
    // replace that frame's settings.
    std::function<void(PainterTest&, GlTexture&)> change;
    bool repeats;
    bool lasting = false; // the change outlives the frame it was made for
};

class PainterRepeatTest : public PainterTest, public ::testing::WithParamInterface<RepeatCase> {};

// Three frames draw the same two quads: the first is sent, the second is changed and discarded,
// and the third is unchanged. The third tells a change to one frame from a change to the texture
// or to the painter's memory of the last frame.
TEST_P(PainterRepeatTest, AFrameRepeatsTheLastOneSentOnlyWhenNothingInItDiffers) {
    const RepeatCase& c = GetParam();
    const std::uint8_t blue[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    GlTexture picture(2, 2, blue);
    auto draw = [&] {
        _painter->FillRect({10, 10, 30, 20}, Red);
        _painter->DrawImage(picture, {50, 10, 20, 20}, {0, 0, 1, 1}, Engine::Color::White());
    };
    draw();
    Finish();
    EXPECT_FALSE(_painter->RepeatsLastFrame()) << "nothing recorded yet";
    _painter->Begin(*_target, &Cream);
    c.change(*this, picture);
    draw();
    EXPECT_EQ(_painter->RepeatsLastFrame(), c.repeats);
    _painter->Discard();
    // A discarded frame leaves the last one sent as it was.
    _painter->Begin(*_target, &Cream);
    draw();
    // Compared with the first frame, since the second was not sent. An updated texture or a
    // forgotten frame still prevents a repeat here.
    EXPECT_EQ(_painter->RepeatsLastFrame(), !c.lasting);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PainterRepeatTest,
    ::testing::Values(
        RepeatCase{"Same", [](PainterTest&, GlTexture&) {}, true},
        RepeatCase{"OneMoreQuad",
                   [](PainterTest& test, GlTexture&) {
                       test._painter->FillRect({0, 0, 5, 5}, Blue);
                   },
                   false},
        RepeatCase{"Clipped",
                   [](PainterTest& test, GlTexture&) {
                       // Not popped on purpose of the case: the third frame must repeat the first,
                       // so the clip may not carry over into it.
                       test._painter->PushClip({0, 0, 60, 80});
                   },
                   false},
        RepeatCase{"TextureUpdated",
                   [](PainterTest&, GlTexture& picture) {
                       // One texel changes while the quads and the texture object stay the same,
                       // so comparing the recorded geometry alone would wrongly report a repeat.
                       const std::uint8_t red[] = {255, 0, 0, 255};
                       picture.Update(0, 0, 1, 1, red);
                   },
                   false, true},
        RepeatCase{"OtherClearColour",
                   [](PainterTest& test, GlTexture&) { test._painter->Begin(*test._target, &Burgundy); },
                   false},
        RepeatCase{"OtherSurface",
                   [](PainterTest& test, GlTexture&) {
                       // Same size and clear colour as the first target, so only the surface
                       // differs. The fixture owns it because drawing into it goes on after this
                       // lambda returns.
                       test._other = std::make_unique<RenderTarget>(100, 80);
                       test._painter->Begin(*test._other, &Cream);
                   },
                   false},
        RepeatCase{"Forgotten", [](PainterTest& test, GlTexture&) { test._painter->ForgetLastFrame(); },
                   false, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PainterTest, OpaqueFillsWriteWithoutBlendingAndTranslucentOnesStillBlend) {
    _painter->FillRect({0, 0, 50, 80}, Engine::Color{0, 0, 0, 0.5f});
    _painter->FillRect({20, 0, 60, 80}, Red); // opaque: its own batch, over the translucent one
    _painter->FillRect({60, 0, 40, 80}, Engine::Color{0, 0, 1, 0.5f});
    // The two translucent fills cannot share a batch, because the red one between them has to
    // cover the first and lie under the last.
    EXPECT_EQ(_painter->DrawCalls(), 3u);
    Pixels p = Finish();
    EXPECT_TRUE(p.Is(10, 40, Engine::Color{Cream.r / 2, Cream.g / 2, Cream.b / 2, 1}, 3));
    EXPECT_TRUE(p.Is(40, 40, Red));
    // Columns 60 to 79 have half blue over red, while from 80 on the same fill lies over the cream
    // background.
    EXPECT_TRUE(p.Is(70, 40, Engine::Color{0.5f, 0, 0.5f, 1}, 3));
    EXPECT_TRUE(p.Is(90, 40, Engine::Color{Cream.r / 2, Cream.g / 2, Cream.b / 2 + 0.5f, 1}, 3));
}
