/*
 * Checks the cache of downloaded sprites, which is keyed by address and may note the box a sprite
 * was scaled to. The cache is static and shared by the whole process, so the tests clear it before
 * and after use. GetSprite gives null unless the cached sprite is large enough for the box asked
 * for.
 */
#include "app/core/Static/DownloadedAssets.h"
#include "engine/image/Texture.h"

#include <gtest/gtest.h>

namespace {

TEST(DownloadedAssetsTest, UnknownAddressesGiveNothingAndTheFirstSpriteStays) {
    Static::DownloadedAssets::Clear();
    const std::string url = "http://127.0.0.1/media/1.png";
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url), nullptr);
    auto first = Engine::Sprite::FromTexture(Engine::Texture::Placeholder("first"));
    auto second = Engine::Sprite::FromTexture(Engine::Texture::Placeholder("second"));
    Static::DownloadedAssets::AddSprite(url, first);
    Static::DownloadedAssets::AddSprite(url, second);
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url), first);
    // The whole address is the key, query included.
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url + "?v=2"), nullptr);
    Static::DownloadedAssets::Clear();
}

// A sprite decoded for a box serves boxes it holds; one for a box that holds it replaces it.
TEST(DownloadedAssetsTest, ASpriteScaledToABoxServesTheBoxesItHolds) {
    using Box = Static::DownloadedAssets::Box;
    Static::DownloadedAssets::Clear();
    const std::string url = "http://127.0.0.1/media/2.png";
    auto small = Engine::Sprite::FromTexture(Engine::Texture::Placeholder("small"));
    auto whole = Engine::Sprite::FromTexture(Engine::Texture::Placeholder("whole"));
    Static::DownloadedAssets::AddSprite(url, small, Box{100, 200});
    struct Case {
        Box wanted;
        bool served;
    };
    // Both sides must fit: 101 is one too wide for the 100x200 sprite. A side of 0 sets no bound,
    // so {100, 0} asks for more height than 200 can promise and is not served.
    for (const Case& c : {Case{{100, 200}, true}, Case{{50, 50}, true}, Case{{101, 200}, false},
                          Case{{100, 0}, false}, Case{{0, 0}, false}})
        EXPECT_EQ(Static::DownloadedAssets::GetSprite(url, c.wanted) != nullptr, c.served)
            << c.wanted.first << "x" << c.wanted.second;
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url), small) << "without a box, whatever is cached";
    // 50x400 is taller but narrower than 100x200, so it cannot serve all that the first sprite
    // serves and must not replace it.
    Static::DownloadedAssets::AddSprite(url, whole, Box{50, 400});
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url), small) << "a box that does not hold the first one";
    // Without a box the sprite counts as full size. It replaces the small one and serves even {0,
    // 0}.
    Static::DownloadedAssets::AddSprite(url, whole);
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url, Box{0, 0}), whole);
    Static::DownloadedAssets::Clear();
}

} // namespace
