#include "engine/strings/UrlRedaction.h"

#include <gtest/gtest.h>

namespace {

using Engine::Strings::UrlRedaction;

TEST(UrlRedactionTest, RedactsCredentialsInUrls) {
    struct Case {
        const char* url;
        const char* logged;
    };
    const Case cases[] = {
        {"https://api.example/api/wines?ean[]=1&idVantor=ZEV21",
         "https://api.example/api/wines?ean[]=1&idVantor=ZEV21"},
        {"https://me:pw@host/path", "https://<redacted>@host/path"},
        {"https://me:p@ss@host/path", "https://<redacted>@host/path"},
        {"https://host/a?token=abc&page=2", "https://host/a?token=<redacted>&page=2"},
        {"https://host/a?page=2&Password=x#frag", "https://host/a?page=2&Password=<redacted>#frag"},
        {"https://host/a?api_key=1&key=2&sig=3&keep=4",
         "https://host/a?api_key=<redacted>&key=<redacted>&sig=<redacted>&keep=4"},
        {"https://host/p@th?x=1", "https://host/p@th?x=1"},
        {"not a url ?secret=1", "not a url ?secret=<redacted>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlRedaction::Redact(c.url), c.logged) << c.url;
}

TEST(UrlRedactionTest, LocationKeepsOnlyWhereTheLinkGoes) {
    struct Case {
        const char* url;
        const char* location;
    };
    const Case cases[] = {
        {"https://user:secret@shop.example/cart?token=abc123#frag", "https://shop.example/cart"},
        // The host follows the last '@': a password holding one does not leak its end.
        {"https://user:se@cret@shop.example/cart", "https://shop.example/cart"},
        {"https://u@shop.example", "https://shop.example"},
        {"https://shop.example/p@th#x", "https://shop.example/p@th"},
        {"mailto:someone@zev21.fr?subject=Salut", "mailto:someone@zev21.fr"},
        {"tel:+33123456789", "tel:+33123456789"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlRedaction::Location(c.url), c.location) << c.url;
}

TEST(UrlRedactionTest, KnowsWhichNamesAreSecret) {
    for (const char* name : {"Authorization", "authorization", "Proxy-Authorization", "X-API-KEY",
                             "X-AUTH-TOKEN", "Cookie", "Set-Cookie", "X-Client-Secret", "X-Password"})
        EXPECT_TRUE(UrlRedaction::IsSecretName(name)) << name;
    for (const char* name :
         {"Accept", "Content-Type", "X-APP-VERSION", "X-DEVICE-UNIQUE-IDENTIFIER", "Keep-Alive"})
        EXPECT_FALSE(UrlRedaction::IsSecretName(name)) << name;
}

} // namespace
