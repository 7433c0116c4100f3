#include "engine/core/Log.h"
#include "engine/image/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/render/OffscreenFixture.h"

using namespace Engine;

namespace {

class TextureCacheTest : public OffscreenFixture {};

// The first upload lets the CPU copy go unless the texture keeps it; a second cache can then only draw the
// kept one, and says why the other is a placeholder.
TEST_F(TextureCacheTest, AnUploadReleasesThePixelsUnlessTheTextureKeepsThem) {
    struct Case {
        const char* name;
        TexturePixels pixels;
    };
    for (const Case& c :
         {Case{"released", TexturePixels::ReleasedAfterUpload}, Case{"kept", TexturePixels::Kept}}) {
        const bool kept = c.pixels == TexturePixels::Kept;
        auto texture = Texture::Create(c.name, 3, 2, std::vector<std::uint8_t>(24, 200), c.pixels);
        ASSERT_TRUE(texture && texture->HasPixels()) << c.name;
        Render::TextureCache first, second;
        EXPECT_EQ(first.Get(texture).Width(), 3) << c.name;
        EXPECT_EQ(texture->HasPixels(), kept) << c.name;
        EXPECT_EQ(texture->PixelAt(0, 0), kept ? 0xC8C8C8C8u : 0u) << c.name;
        EXPECT_EQ(texture->Width(), 3) << c.name << ": its size stays";

        auto capture = std::make_shared<CaptureLogSink>();
        Log::AddSink(capture);
        EXPECT_EQ(second.Get(texture).Width(), kept ? 3 : 8) << c.name << ": the placeholder is 8 wide";
        Log::RemoveSink(capture);
        EXPECT_EQ(capture->Contains("has released its pixels", LogLevel::Error), !kept) << c.name;
    }
}

// A camera's picture: its pixels replaced frame after frame go into the upload it has, which changes, and
// are let go again; pixels of another size are refused and leave the texture as it was.
TEST_F(TextureCacheTest, ReplacedPixelsAreUploadedIntoTheSameCopy) {
    auto texture = Texture::Create("camera", 3, 2, std::vector<std::uint8_t>(24, 200));
    Render::TextureCache cache;
    const Render::GlTexture& first = cache.Get(texture);
    const GLuint id = first.Id();
    const std::uint64_t serial = first.Serial();
    EXPECT_EQ(cache.Get(texture).Serial(), serial) << "nothing replaced, nothing uploaded";

    ASSERT_TRUE(texture->Replace(std::vector<std::uint8_t>(24, 50)));
    EXPECT_EQ(texture->PixelAt(0, 0), 0x32323232u);
    const Render::GlTexture& again = cache.Get(texture);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Id(), id);
    EXPECT_NE(again.Serial(), serial) << "the new pixels were uploaded";
    EXPECT_FALSE(texture->HasPixels());

    const std::uint64_t version = texture->Version();
    EXPECT_FALSE(texture->Replace(std::vector<std::uint8_t>(32, 50)));
    EXPECT_EQ(texture->Version(), version);
    EXPECT_FALSE(Texture::Placeholder("none")->Replace(std::vector<std::uint8_t>(256, 0)));
}

} // namespace
