/*
 * Paints small pictures pixel by pixel on an RGB canvas and returns them as PNG bytes. Shapes,
 * text and pasted pictures all end in Canvas::Set(), and later calls paint over earlier ones, so
 * the order of drawing decides what shows. Png() layers a bottle and pastes the label from
 * LabelPicture on it; HeadbandIconPng() draws a medal with a number.
 */
#include "backend/server/BottlePicture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>

#include "backend/recognition/LabelPicture.h"

namespace Backend {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

// The quad font draws printable ASCII only and indexes its table by the byte: any other character (the
// bytes of a multi-byte one, a tab) becomes one '?'.
std::string QuadFontText(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are dropped, so "é" (C3 A9)
        // gives one '?' for C3 and nothing for A9. The unsigned cast matters because plain char
        // may be negative.
        if (byte >= 0x20 && byte < 0x7F)
            out += c;
        else if ((byte & 0xC0) != 0x80)
            out += '?';
    }
    return out;
}

// Pixels are stored row by row, three bytes each in red, green, blue order with no padding, which
// is the layout Encode() hands to the PNG writer.
class Canvas {
public:
    Canvas(int width, int height, Rgb background)
        : _width(width), _height(height), _pixels(width * height * 3) {
        Fill(0, 0, width, height, background);
    }

    // The right and bottom edges are excluded and the rectangle is clipped to the canvas: x from
    // 112 to 144 paints columns 112 to 143.
    void Fill(int x0, int y0, int x1, int y1, Rgb colour) {
        for (int y = std::max(0, y0); y < std::min(_height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(_width, x1); ++x) Set(x, y, colour);
    }

    // Unlike Fill(), both ends are included: radius 56 around x 128 reaches from column 72 to
    // column 184.
    void Disc(int cx, int cy, int radius, Rgb colour) {
        for (int y = cy - radius; y <= cy + radius; ++y)
            for (int x = cx - radius; x <= cx + radius; ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= 0 && y >= 0 &&
                    x < _width && y < _height)
                    Set(x, y, colour);
    }

    // Centred text made of the built-in quad font, scaled by an integer factor.
    void Text(const std::string& text, int centreX, int top, int scale, Rgb colour) {
        // Cut to 60 characters to match the buffer's size. The text is plain ASCII by now, so the
        // cut cannot split a character.
        std::string ascii = QuadFontText(text).substr(0, 60);
        // Pictures are drawn on the server's worker threads at once.
        thread_local std::array<char, 60 * 270 * 16> buffer;
        int quads =
            stb_easy_font_print(0, 0, ascii.data(), nullptr, buffer.data(), static_cast<int>(buffer.size()));
        // The width is in font units and is scaled before halving: a text 12 units wide at scale
        // 2, centred on 32, starts at 32 - 24 / 2 = 20.
        int left = centreX - stb_easy_font_width(ascii.data()) * scale / 2;
        for (int q = 0; q < quads; ++q) {
            float corners[4][2];
            // A vertex takes 16 bytes and starts with its x and y floats, the only part needed
            // here. Copying them out avoids reading floats through a char buffer.
            for (int v = 0; v < 4; ++v)
                std::memcpy(corners[v], buffer.data() + (q * 4 + v) * 16, sizeof corners[v]);
            // Corners 0 and 2 are the top left and bottom right of an upright rectangle, so two
            // corners are enough for Fill().
            int x0 = left + static_cast<int>(corners[0][0]) * scale,
                y0 = top + static_cast<int>(corners[0][1]) * scale;
            int x1 = left + static_cast<int>(corners[2][0]) * scale,
                y1 = top + static_cast<int>(corners[2][1]) * scale;
            Fill(x0, y0, x1, y1, colour);
        }
    }

    // An RGB picture, its top left corner at (x, y).
    void Paste(int x, int y, const cv::Mat& rgb) {
        // The picture must have three 8-bit channels, as at<cv::Vec3b> does not convert. Channels
        // are taken as red, green, blue, so a picture in OpenCV's usual BGR order would come out
        // with red and blue swapped.
        for (int row = 0; row < rgb.rows; ++row)
            for (int col = 0; col < rgb.cols; ++col) {
                auto p = rgb.at<cv::Vec3b>(row, col);
                if (x + col >= 0 && y + row >= 0 && x + col < _width && y + row < _height)
                    Set(x + col, y + row, {p[0], p[1], p[2]});
            }
    }

    std::string Encode() const {
        std::string png;
        // The writer hands its output to the callback, which appends it to the string passed as
        // context.
        stbi_write_png_to_func(
            [](void* context, void* data, int size) {
                static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
            },
            &png, _width, _height, 3, _pixels.data(), _width * 3);
        return png;
    }

private:
    // Does no bounds check, so every caller clips first. On a canvas 256 wide, (80, 260) lands at
    // byte (260 * 256 + 80) * 3 = 199920.
    void Set(int x, int y, Rgb colour) {
        auto* p = &_pixels[(y * _width + x) * 3];
        p[0] = colour.r;
        p[1] = colour.g;
        p[2] = colour.b;
    }

    int _width;
    int _height;
    std::vector<std::uint8_t> _pixels;
};

// Anything other than the two exact names gets the red glass, including an empty colour.
Rgb GlassOf(const std::string& colour) {
    if (colour == "Blanc") return {196, 186, 112};
    if (colour == "Rosé") return {232, 150, 160};
    return {92, 18, 38};
}

} // namespace

std::string BottlePicture::Png(const LabelDesign& label) {
    constexpr int width = 256, height = 512;
    Canvas canvas(width, height, {250, 246, 240});
    Rgb glass = GlassOf(label.colour);
    // The capsule has to follow the neck it covers, and the label comes last so that the body does
    // not hide it. The disc is centred on the body's top edge, so its upper half forms the
    // shoulders.
    canvas.Fill(112, 24, 144, 150, glass);         // neck
    canvas.Fill(104, 16, 152, 40, {201, 162, 39}); // capsule
    canvas.Disc(128, 190, 56, glass);              // shoulders
    canvas.Fill(72, 190, 184, 488, glass);         // body
    canvas.Paste(80, 260, LabelPicture::Draw(label, 96));
    return canvas.Encode();
}

std::string BottlePicture::HeadbandIconPng() {
    Canvas canvas(64, 64, {250, 246, 240});
    canvas.Fill(24, 0, 40, 28, {109, 26, 54});
    // Drawn after the ribbon, whose lower end it covers: the ribbon fills rows 0 to 27 and the
    // disc starts at row 16.
    canvas.Disc(32, 38, 22, {201, 162, 39});
    canvas.Text("21", 32, 32, 2, {109, 26, 54});
    return canvas.Encode();
}

} // namespace Backend
