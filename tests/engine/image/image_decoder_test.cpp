/*
 * Feeds the image decoder bytes encoded in memory and checks the textures or errors it returns.
 * The stb encoders write through a callback into a string, and a hand-built PNG header can claim
 * sizes with no pixels behind them. PNG pixels are compared exactly and JPEG pixels within a
 * tolerance. Further cases cover shrinking to a box, refusals that name the image, and reading
 * from disk.
 */
#include "engine/image/ImageDecoder.h"

#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using Engine::ImageDecoder;

namespace {

// The encoder may deliver its output in several pieces, so each call appends to the string passed
// as context and must not replace it.
void Collect(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::string EncodePng(int width, int height, int channels, const std::vector<std::uint8_t>& pixels) {
    std::string out;
    // The last argument is the length of a row in bytes; rows are packed without padding.
    stbi_write_png_to_func(Collect, &out, width, height, channels, pixels.data(), width * channels);
    return out;
}

std::string EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb) {
    std::string out;
    // Quality 100 keeps the loss small enough for the tolerance of 4 used below.
    stbi_write_jpg_to_func(Collect, &out, width, height, 3, rgb.data(), 100);
    return out;
}

// A PNG that stops after its header chunk, claiming any size (the decoder reads sizes before pixels).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // PNG stores its integers with the highest byte first, whatever the order of the machine.
    auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>(v >> shift);
    };
    // Length of the chunk's data: two sizes of 4 bytes plus the 5 bytes that follow them.
    be32(13);
    png += "IHDR";
    be32(width);
    be32(height);
    // The explicit length is needed because a string built from the bare literal would end at its
    // first zero byte.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    be32(0); // checksum: not checked
    return png;
}

TEST(ImageDecoder, PngKeepsEveryPixelTopRowFirst) {
    // The third pixel is blue with alpha 0. Its colour has to come through unchanged, so decoding
    // may neither premultiply nor clear hidden pixels.
    const std::vector<std::uint8_t> pixels = {
        255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120,
    };
    auto result = ImageDecoder::Decode(EncodePng(3, 2, 4, pixels), "wine.png");
    ASSERT_TRUE(result) << result.ErrorText();
    ASSERT_TRUE(*result);
    const auto& texture = **result;
    EXPECT_EQ(texture.Name(), "wine.png");
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_FALSE(texture.IsPlaceholder());
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), texture.Pixels().begin(), texture.Pixels().end()));
    // PixelAt packs red into the top byte and alpha into the lowest: 0, 255, 0, 128 becomes
    // 0x00FF0080. Row 1 starts at the fourth pixel, 10, 20, 30, 40, which gives 0x0A141E28.
    EXPECT_EQ(texture.PixelAt(1, 0), 0x00FF0080u);
    EXPECT_EQ(texture.PixelAt(0, 1), 0x0A141E28u);
}

TEST(ImageDecoder, OpaqueSourcesGetFullAlpha) {
    auto png = ImageDecoder::Decode(EncodePng(2, 1, 3, {1, 2, 3, 4, 5, 6}), "rgb");
    ASSERT_TRUE(png) << png.ErrorText();
    EXPECT_EQ((*png)->PixelAt(1, 0), 0x040506FFu);

    std::vector<std::uint8_t> rgb;
    // One flat colour leaves JPEG no detail to blur, so any pixel can stand for the whole picture.
    for (int i = 0; i < 16 * 8; ++i) rgb.insert(rgb.end(), {200, 30, 90});
    auto jpeg = ImageDecoder::Decode(EncodeJpeg(16, 8, rgb), "photo.jpg");
    ASSERT_TRUE(jpeg) << jpeg.ErrorText();
    EXPECT_EQ((*jpeg)->Width(), 16);
    EXPECT_EQ((*jpeg)->Height(), 8);
    auto pixel = (*jpeg)->PixelAt(7, 5);
    EXPECT_NEAR(int(pixel >> 24), 200, 4);
    EXPECT_NEAR(int(pixel >> 16 & 0xFF), 30, 4);
    EXPECT_NEAR(int(pixel >> 8 & 0xFF), 90, 4);
    EXPECT_EQ(pixel & 0xFF, 0xFFu);
}

// Larger than the box: scaled down to fit, shape kept; smaller: as it is, never enlarged.
TEST(ImageDecoder, PicturesLargerThanTheirBoxAreScaledDownToFit) {
    struct Case {
        // A maximum of 0 leaves that side unlimited: 40x80 with a width limit of 20 gives 20x40.
        int width, height, maxWidth, maxHeight, wantWidth, wantHeight;
    };
    // The tighter side sets the scale: 40x80 in 10x10 shrinks by 8 to 5x10. For 300x1 the factor
    // is 30, which would leave no height at all, so a side is held at 1 pixel or more.
    const Case cases[] = {
        {40, 80, 10, 10, 5, 10},  {80, 40, 10, 10, 10, 5}, {40, 80, 20, 0, 20, 40},
        {40, 80, 0, 20, 10, 20},  {40, 80, 0, 0, 40, 80},  {40, 80, 100, 100, 40, 80},
        {40, 80, 40, 80, 40, 80}, {300, 1, 10, 10, 10, 1},
    };
    for (const Case& c : cases) {
        // Opaque red over a transparent left half: averaging in linear light weighted by alpha keeps the red.
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                pixels.insert(pixels.end(), x < c.width / 2
                                                ? std::initializer_list<std::uint8_t>{0, 255, 0, 0}
                                                : std::initializer_list<std::uint8_t>{220, 0, 0, 255});
        auto result = ImageDecoder::Decode(EncodePng(c.width, c.height, 4, pixels), "bottle",
                                           {c.maxWidth, c.maxHeight});
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                                 std::to_string(c.maxWidth) + "x" + std::to_string(c.maxHeight);
        ASSERT_TRUE(result) << what << ": " << result.ErrorText();
        EXPECT_EQ((*result)->Width(), c.wantWidth) << what;
        EXPECT_EQ((*result)->Height(), c.wantHeight) << what;
        // The bottom right corner lies in the opaque half, so it should keep its red and full
        // alpha after scaling.
        const std::uint32_t right = (*result)->PixelAt(c.wantWidth - 1, c.wantHeight - 1);
        EXPECT_NEAR(int(right >> 24), 220, 3) << what;
        EXPECT_LE(int(right >> 16 & 0xFF), 3) << what << ": no green from the transparent half";
        EXPECT_EQ(right & 0xFF, 0xFFu) << what;
    }
}

TEST(ImageDecoder, RefusesBadInputWithAnError) {
    std::string png = EncodePng(4, 4, 4, std::vector<std::uint8_t>(64, 7));
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The header-only rows probe the limits: 9000x10 is few pixels but one long side, while
    // 8000x8000 is 64 million pixels. Multiplied in 32 bits, the sides of the absurd size would
    // wrap to a count of 1.
    const Case cases[] = {
        {"empty", ""},
        {"text", "<html>404</html>"},
        {"gif", "GIF89a\x01\x00\x01\x00"},
        {"bmp", "BM\x3a\x00\x00\x00"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png signature only", png.substr(0, 8)},
        {"zero width", PngHeader(0, 10)},
        {"too wide", PngHeader(9000, 10)},
        {"too many pixels", PngHeader(8000, 8000)},
        {"absurd size", PngHeader(0xFFFFFFFF, 0xFFFFFFFF)},
        {"jpeg marker only", "\xFF\xD8\xFF"},
    };
    for (const auto& c : cases) {
        auto result = ImageDecoder::Decode(c.bytes, "bad");
        EXPECT_FALSE(result) << c.what;
        // The message must quote the name given to Decode, so that a log tells which picture was
        // bad.
        EXPECT_NE(result.ErrorText().find("\"bad\""), std::string::npos)
            << c.what << ": " << result.ErrorText();
    }
    // A bare header would also fail for lack of pixels. Checking the text shows that the size
    // limit answered first.
    EXPECT_NE(ImageDecoder::Decode(PngHeader(8000, 8000), "x").ErrorText().find("larger than allowed"),
              std::string::npos);
}

TEST(ImageDecoder, DecodesFilesByName) {
    Testing::TempFolder dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is decoded.
    std::ofstream(dir / "label.png", std::ios::binary) << EncodePng(1, 1, 4, {9, 8, 7, 6});
    auto result = ImageDecoder::DecodeFile(dir / "label.png");
    ASSERT_TRUE(result) << result.ErrorText();
    // The texture is named after the file alone, without its folder.
    EXPECT_EQ((*result)->Name(), "label.png");
    EXPECT_EQ((*result)->PixelAt(0, 0), 0x09080706u);
    auto missing = ImageDecoder::DecodeFile(dir / "missing.png");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.ErrorText().empty());
}

} // namespace
