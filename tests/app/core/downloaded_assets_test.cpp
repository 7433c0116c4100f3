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
    EXPECT_EQ(Static::DownloadedAssets::GetSprite(url + "?v=2"), nullptr);
    Static::DownloadedAssets::Clear();
}

} // namespace
