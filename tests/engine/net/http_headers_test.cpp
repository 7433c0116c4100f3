/*
 * Pins down the rules of the header list: names match whatever their case, a repeated name keeps
 * its first place and spelling but takes the new value, and a field that would break the line
 * format is refused and not stored.
 */
#include "engine/net/HttpHeaders.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::HttpHeader;
using Engine::Net::HttpHeaders;

TEST(HttpHeadersTest, KeepsTheOrderFirstSetAndReplacesInPlace) {
    HttpHeaders headers;
    EXPECT_TRUE(headers.Set("Accept", "text/html"));
    EXPECT_TRUE(headers.Set("X-API-KEY", "k"));
    EXPECT_TRUE(headers.Set("accept", "application/json"));
    EXPECT_TRUE(headers.Set("X-Empty", ""));
    EXPECT_EQ(headers.Items(),
              (std::vector<HttpHeader>{{"Accept", "application/json"}, {"X-API-KEY", "k"}, {"X-Empty", ""}}));
    EXPECT_EQ(headers.Get("ACCEPT"), "application/json");
    EXPECT_TRUE(headers.Has("x-empty"));
    headers.Remove("x-api-key");
    EXPECT_FALSE(headers.Has("X-API-KEY"));
}

TEST(HttpHeadersTest, RefusesFieldsThatCouldInjectLines) {
    struct Case {
        std::string name, value;
    };
    // The explicit length 3 keeps the NUL inside the value; as a plain literal it would end after
    // the "a".
    const Case cases[] = {
        {"", "v"},           {"Bad Name", "v"},
        {"Bad:Name", "v"},   {"X-Split", "a\r\nX-Evil: 1"},
        {"X-Split", "a\nb"}, {"X-Nul", std::string("a\0b", 3)},
    };
    HttpHeaders headers;
    for (const Case& c : cases) EXPECT_FALSE(headers.Set(c.name, c.value)) << c.name;
    EXPECT_TRUE(headers.IsEmpty());
}

} // namespace
