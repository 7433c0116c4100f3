/*
 * Checks what the request log hides: user names and passwords before the host, the values of
 * secret query parameters, and headers whose names mark them as secret. Everything else in a URL
 * has to come through unchanged.
 */
#include "engine/net/RequestLog.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::RequestLog;

TEST(RequestLogTest, RedactsCredentialsInUrls) {
    struct Case {
        const char* url;
        const char* logged;
    };
    // Parameter names match whatever their case, and the name stays while its value goes. An @
    // counts as the end of credentials only before the path, so "/p@th" is kept. Text that is no
    // URL still has its query redacted.
    const Case cases[] = {
        {"https://api.example/api/wines?ean[]=1&idVantor=ZEV21", "https://api.example/api/wines?ean[]=1&idVantor=ZEV21"},
        {"https://me:pw@host/path", "https://<redacted>@host/path"},
        {"https://host/a?token=abc&page=2", "https://host/a?token=<redacted>&page=2"},
        {"https://host/a?page=2&Password=x#frag", "https://host/a?page=2&Password=<redacted>#frag"},
        {"https://host/a?api_key=1&key=2&sig=3&keep=4", "https://host/a?api_key=<redacted>&key=<redacted>&sig=<redacted>&keep=4"},
        {"https://host/p@th?x=1", "https://host/p@th?x=1"},
        {"not a url ?secret=1", "not a url ?secret=<redacted>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RequestLog::RedactUrl(c.url), c.logged) << c.url;
}

TEST(RequestLogTest, KnowsWhichHeadersAreSecret) {
    for (const char* name : {"Authorization", "authorization", "Proxy-Authorization", "X-API-KEY", "X-AUTH-TOKEN",
                             "Cookie", "Set-Cookie", "X-Client-Secret", "X-Password"})
        EXPECT_TRUE(RequestLog::IsSecretHeader(name)) << name;
    for (const char* name : {"Accept", "Content-Type", "X-APP-VERSION", "X-DEVICE-UNIQUE-IDENTIFIER", "Keep-Alive"})
        EXPECT_FALSE(RequestLog::IsSecretHeader(name)) << name;
}

} // namespace
