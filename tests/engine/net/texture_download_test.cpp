/*
 * Downloads two pictures through a fake transport and checks that the good one becomes a texture
 * and the broken one an error. The answers are registered first, the requests are sent, and
 * stepping the harness delivers and decodes them.
 */
#include "engine/image/Texture.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

using Engine::Net::FakeTransport;
using Engine::Net::HttpMethod;
using Engine::Net::WebRequest;

// Encodes two red pixels side by side as a PNG in memory. The row stride is 8 bytes: 2 pixels of 4
// bytes. The writer's callback appends, so the data may come in one piece or several.
std::string RedPng() {
    const std::uint8_t pixels[] = {255, 0, 0, 255, 255, 0, 0, 255};
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
        },
        &out, 2, 1, 4, pixels, 8);
    return out;
}

TEST(TextureDownloadTest, PicturesAreDecodedAndBrokenOnesGiveAnError) {
    Testing::Harness harness;
    auto fake = std::make_shared<FakeTransport>();
    harness.GetRuntime().Service<Engine::Net::WebRequests>().SetTransport(fake);
    fake->Respond(HttpMethod::Get, "http://media/ok.png", {.body = RedPng()});
    fake->Respond(HttpMethod::Get, "http://media/broken.png", {.body = "not a picture"});

    auto ok = WebRequest::GetTexture("http://media/ok.png");
    auto broken = WebRequest::GetTexture("http://media/broken.png");
    ok->SendWebRequest({});
    broken->SendWebRequest({});
    harness.Step(2);

    auto texture = ok->GetDecoded<Engine::Texture>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_TRUE(ok->GetError().empty());
    EXPECT_EQ(broken->GetDecoded<Engine::Texture>(), nullptr);
    EXPECT_FALSE(broken->GetError().empty());
    // The download itself went well, so neither failure flag is raised; only the error text tells
    // that decoding failed.
    EXPECT_FALSE(broken->IsNetworkError() || broken->IsHttpError());
}

} // namespace
