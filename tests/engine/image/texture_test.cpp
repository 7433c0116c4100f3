/*
 * Checks the size and bounds rules of textures and of the sprites cut from them, mostly on blank
 * buffers. Bad input to either factory gives an empty result, which callers have to test. A sprite
 * holds its texture, a rectangle in pixels and the same rectangle as fractions of the texture's
 * size.
 */
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

using Engine::Sprite;
using Engine::Texture;

namespace {

std::shared_ptr<Texture> Blank(int width, int height) {
    // The cast widens the product before it is multiplied; each pixel takes four zero bytes.
    return Texture::Create("blank", width, height,
                           std::vector<std::uint8_t>(std::size_t(width) * height * 4));
}

TEST(Texture, CreateChecksTheBufferAgainstTheSize) {
    EXPECT_TRUE(Blank(3, 2));
    // A 3x2 texture needs exactly 24 bytes, so one byte less and one pixel more are both refused.
    EXPECT_FALSE(Texture::Create("short", 3, 2, std::vector<std::uint8_t>(23)));
    EXPECT_FALSE(Texture::Create("long", 3, 2, std::vector<std::uint8_t>(28)));
    EXPECT_FALSE(Texture::Create("swapped", 4, 6, std::vector<std::uint8_t>(24)));
    EXPECT_FALSE(Texture::Create("zero", 0, 2, {}));
    // The signs cancel: -1 * -4 * 4 is 16, the buffer's length, so comparing lengths alone would
    // accept it.
    EXPECT_FALSE(Texture::Create("negative", -1, -4, std::vector<std::uint8_t>(16)));
    EXPECT_EQ(Blank(2, 2)->PixelAt(2, 0), 0u);
}

TEST(Texture, PlaceholderIsACheckerOfTwoGreys) {
    auto texture = Texture::Placeholder("https://img.example/broken.jpg");
    EXPECT_TRUE(texture->IsPlaceholder());
    EXPECT_EQ(texture->Name(), "https://img.example/broken.jpg");
    ASSERT_EQ(texture->Width(), 8);
    ASSERT_EQ(texture->Height(), 8);
    // Four pixels along a row lands on the other grey; four along both axes lands on the first
    // again.
    EXPECT_NE(texture->PixelAt(0, 0), texture->PixelAt(4, 0));
    EXPECT_EQ(texture->PixelAt(0, 0), texture->PixelAt(4, 4));
    EXPECT_EQ(texture->PixelAt(7, 7) & 0xFF, 0xFFu);
}

TEST(Sprite, WholeTexture) {
    auto texture = Blank(40, 20);
    auto sprite = Sprite::FromTexture(texture);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->GetRect(), (Sprite::Rect{0, 0, 40, 20}));
    EXPECT_EQ(sprite->Pivot(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(sprite->Size(), Engine::Vector2(40, 20));
    EXPECT_EQ(sprite->GetUv(), (Sprite::Uv{0, 0, 1, 1}));
    EXPECT_FALSE(Sprite::FromTexture(nullptr));
}

TEST(Sprite, RectanglesMustLieInsideTheTexture) {
    auto texture = Blank(40, 20);
    auto part = Sprite::Create(texture, {10, 5, 20, 10}, {0, 1});
    ASSERT_TRUE(part);
    EXPECT_EQ(part->Pivot(), Engine::Vector2(0, 1));
    // Edges divided by the texture's size: 10/40 and 5/20 give 0.25, 30/40 and 15/20 give 0.75.
    EXPECT_EQ(part->GetUv(), (Sprite::Uv{0.25f, 0.25f, 0.75f, 0.75f}));
    // Empty, negative and overhanging rectangles: 31 + 10 ends one pixel past the width of 40. In
    // the last one, x + width overflows an int, so a bounds check that adds them could wrap and
    // let it through.
    const Sprite::Rect bad[] = {{0, 0, 0, 10},   {0, 0, 10, 0},   {-1, 0, 10, 10}, {0, -1, 10, 10},
                                {31, 0, 10, 10}, {0, 11, 10, 10}, {0, 0, 41, 20},  {1, 1, 0x7fffffff, 1}};
    for (const auto& rect : bad)
        EXPECT_FALSE(Sprite::Create(texture, rect))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    EXPECT_FALSE(Sprite::Create(nullptr, {0, 0, 1, 1}));
}

} // namespace
