/*
 * Draws two scenes of 480 by 360 pixels from plain shapes and returns each as the bytes of a PNG.
 * Shapes are filled from back to front, so the order of the Fill calls decides what covers what.
 * Encode then passes the pixels to stb_image_write, whose implementation is compiled into this
 * file with static linkage.
 */
#include "backend/server/EstatePicture.h"

#include "engine/image/ShapeCanvas.h"
#include "engine/render/HexColor.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace Backend {
namespace {

using Engine::ShapeCanvas;
using Engine::Render::HexColor;

constexpr int Width = 480, Height = 360;

std::string Encode(const ShapeCanvas& canvas) {
    const std::vector<std::uint8_t> rgba = canvas.Rgba8();
    std::string png;
    // The last argument is the length of a row in bytes, four for each pixel. The callback
    // appends, so the string stays empty if encoding fails before any output.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<char*>(data),
                                                       static_cast<std::size_t>(size));
        },
        &png, canvas.Width(), canvas.Height(), 4, rgba.data(), canvas.Width() * 4);
    return png;
}

} // namespace

std::string EstatePicture::VineyardPng(int variant) {
    ShapeCanvas canvas(Width, Height);
    // Takes seven values, from 0 to 108 for variants of zero or more, and then repeats. Variant 9
    // gives 2 * 18 = 36, which puts the sun at 344, the left hill at 156 and the house at 268.
    const float shift = static_cast<float>(variant % 7) * 18;
    canvas.Fill(ShapeCanvas::RoundedRect({0, 0}, {Width, Height}, 0), HexColor(0xF3E6D0));
    canvas.Fill(ShapeCanvas::Circle({380 - shift, 80}, 34), HexColor(0xC9A227));
    canvas.Fill(ShapeCanvas::Ellipse({120 + shift, 330}, 300, 140), HexColor(0x8A9A5B));
    canvas.Fill(ShapeCanvas::Ellipse({420 - shift, 360}, 280, 150), HexColor(0x6B7F3A));
    // Rows of vines down the nearer hill.
    for (int row = 0; row < 6; ++row) {
        // The left ends run from 250 to 350, just inside the height of 360; each row rises 30
        // pixels towards the right.
        const float y = 250 + static_cast<float>(row) * 20;
        canvas.Fill(ShapeCanvas::Line({40, y}, {Width - 40, y - 30}, 5), HexColor(0x4A5D23));
    }
    // The house: walls, roof and a door.
    const float x = 250 + shift / 2;
    // At the largest shift x is 304, so the roof, which reaches x + 120, ends at 424 and stays in
    // the picture.
    canvas.Fill(ShapeCanvas::RoundedRect({x, 150}, {x + 110, 215}, 2), HexColor(0xFAF6F0));
    canvas.Fill(ShapeCanvas::Polygon({{x - 10, 152}, {x + 55, 110}, {x + 120, 152}}), HexColor(0x6D1A36));
    canvas.Fill(ShapeCanvas::RoundedRect({x + 45, 180}, {x + 65, 215}, 2), HexColor(0x4E1027));
    return Encode(canvas);
}

std::string EstatePicture::CellarPng(int variant) {
    ShapeCanvas canvas(Width, Height);
    canvas.Fill(ShapeCanvas::RoundedRect({0, 0}, {Width, Height}, 0), HexColor(0x3B2A22));
    // A vault over the barrels.
    canvas.Fill(ShapeCanvas::Ellipse({Width / 2.0f, 60}, 260, 120), HexColor(0x5A4436));
    const int count = 3 + variant % 2;
    for (int i = 0; i < count; ++i) {
        // Centres each barrel in an equal slice of the width: three stand at 80, 240 and 400, four
        // at 60, 180, 300 and 420.
        const float cx = Width * (static_cast<float>(i) + 0.5f) / static_cast<float>(count), cy = 250;
        canvas.Fill(ShapeCanvas::Ellipse({cx, cy}, 58, 70), HexColor(0x8B5A2B));
        canvas.Fill(ShapeCanvas::Ring({cx, cy}, 40, 6), HexColor(0x2B2B2B));
        canvas.Fill(ShapeCanvas::Ring({cx, cy}, 62, 6), HexColor(0x2B2B2B));
        canvas.Fill(ShapeCanvas::Circle({cx, cy}, 8), HexColor(0x6D1A36));
    }
    // Drawn last so that the floor, from 318 down, covers the feet of the barrels, which reach
    // 320.
    canvas.Fill(ShapeCanvas::RoundedRect({0, 318}, {Width, Height}, 0), HexColor(0x2A1D17));
    return Encode(canvas);
}

} // namespace Backend
