/*
 * Fills shapes on small canvases and reads the resulting bytes back to check coverage and
 * blending. Pixel centres lie at half coordinates, so an edge placed on a centre should cover
 * about half of that pixel. The other tests compare painting shapes one after another with filling
 * their union, and check the colour given to untouched pixels.
 */
#include "engine/image/ShapeCanvas.h"

#include <gtest/gtest.h>

#include <string>

using Engine::Color;
using Engine::ShapeCanvas;
using Engine::Vector2;

namespace {

constexpr int Side = 20;

// The alpha of pixel (x, y) of a canvas with `shape` filled in opaque white.
int AlphaAt(const ShapeCanvas::Shape& shape, int x, int y) {
    ShapeCanvas canvas(Side, Side);
    canvas.Fill(shape, Color::White());
    // Four bytes per pixel in packed rows: pixel (10, 10) is number 210, so its alpha is byte 843.
    return canvas.Rgba8()[(static_cast<std::size_t>(y) * Side + x) * 4 + 3];
}

struct CoverageCase {
    std::string name;
    ShapeCanvas::Shape shape;
    Vector2 inside, outside, edge; // pixel indices; `edge` has its centre on the shape's edge
};

TEST(ShapeCanvas, EachShapeCoversItsInsideAndHalfOfAnEdgePixel) {
    // The circle's edge is at 10.5 + 5 = 15.5, the centre of pixel 15. The ring is 2 wide around
    // radius 6, so it spans radii 5 to 7: pixel 16 is in the band, 17 on its outer edge and 10 in
    // the hole. The polygon's outside point lies in the notch cut by its vertex at (10, 8).
    const std::vector<CoverageCase> cases = {
        {"circle", ShapeCanvas::Circle({10.5f, 10.5f}, 5), {10, 10}, {2, 2}, {15, 10}},
        {"ring", ShapeCanvas::Ring({10.5f, 10.5f}, 6, 2), {16, 10}, {10, 10}, {17, 10}},
        {"ellipse", ShapeCanvas::Ellipse({10.5f, 10.5f}, 8, 3), {16, 10}, {10, 15}, {10, 13}},
        {"rounded rect", ShapeCanvas::RoundedRect({2, 1.5f}, {18, 12.5f}, 3), {10, 7}, {10, 15}, {10, 1}},
        {"line", ShapeCanvas::Line({2.5f, 4.5f}, {16.5f, 4.5f}, 4), {9, 4}, {9, 9}, {9, 6}},
        {"concave polygon",
         ShapeCanvas::Polygon({{2, 1.5f}, {18, 1.5f}, {18, 18}, {10, 8}, {2, 18}}),
         {3, 10},
         {10, 15},
         {10, 1}},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlphaAt(c.shape, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)), 255);
        EXPECT_EQ(AlphaAt(c.shape, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)), 0);
        // The margin of 12 leaves room for edge distances that are approximate.
        EXPECT_NEAR(AlphaAt(c.shape, static_cast<int>(c.edge.x), static_cast<int>(c.edge.y)), 128, 12);
    }
}

TEST(ShapeCanvas, PolygonWithoutPointsCoversNothing) {
    EXPECT_EQ(AlphaAt(ShapeCanvas::Polygon({}), 10, 10), 0);
}

TEST(ShapeCanvas, PaintsOverAndKeepsColoursUnpremultiplied) {
    ShapeCanvas canvas(4, 1);
    canvas.Fill(ShapeCanvas::RoundedRect({0, 0}, {4, 1}, 0), Color{1, 0, 0, 0.5f});
    // Covers the right two pixels. Alpha there becomes 0.5 + 0.5 * 0.5 = 0.75, or 191. Red keeps
    // 0.25 of that, a third, or 85, and blue 0.5, two thirds, or 170.
    canvas.Fill(ShapeCanvas::RoundedRect({2, 0}, {4, 1}, 0), Color{0, 0, 1, 0.5f});
    const auto rgba = canvas.Rgba8();
    // Half-transparent red alone keeps its full red.
    EXPECT_EQ((std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4)),
              (std::vector<std::uint8_t>{255, 0, 0, 128}));
    // Blue over red: a quarter red, half blue, of 3/4 alpha.
    EXPECT_EQ((std::vector<std::uint8_t>(rgba.begin() + 8, rgba.begin() + 12)),
              (std::vector<std::uint8_t>{85, 0, 170, 191}));
}

TEST(ShapeCanvas, UnionTakesTheNearestEdgeWhereOverPaintingAddsUp) {
    // Two discs whose edges meet at the centre of pixel (5, 5): each covers half of it.
    const auto left = ShapeCanvas::Circle({2.5f, 5.5f}, 3);
    const auto right = ShapeCanvas::Circle({8.5f, 5.5f}, 3);
    ShapeCanvas over(11, 10), together(11, 10);
    over.Fill(left, Color::White());
    over.Fill(right, Color::White());
    together.FillUnion({left, right}, Color::White());
    // Alpha byte of pixel (5, 5), where 2.5 + 3 and 8.5 - 3 both give 5.5.
    const std::size_t joint = (5 * 11 + 5) * 4 + 3;
    EXPECT_EQ(together.Rgba8()[joint], 128);
    // The second fill covers half of what the first left open: 1 - 0.5 * 0.5 = 0.75, or 191. The
    // union counts the shared half once.
    EXPECT_EQ(over.Rgba8()[joint], 191);
}

TEST(ShapeCanvas, TransparentPixelsTakeTheClearInk) {
    ShapeCanvas canvas(2, 1);
    canvas.Fill(ShapeCanvas::RoundedRect({0, 0}, {1, 1}, 0), Color{0, 1, 0, 1});
    EXPECT_EQ(canvas.Rgba8(), (std::vector<std::uint8_t>{0, 255, 0, 255, 0, 0, 0, 0}));
    // The ink changes the colour of untouched pixels but leaves their alpha at 0.
    EXPECT_EQ(canvas.Rgba8(Color::White()), (std::vector<std::uint8_t>{0, 255, 0, 255, 255, 255, 255, 0}));
}

} // namespace
