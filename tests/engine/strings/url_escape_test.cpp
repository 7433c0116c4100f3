/*
 * Compares three ways to percent-encode UTF-8 text byte by byte: the form style writes lower-case
 * hex and turns a space into "+", while path segments and query values use upper-case hex and
 * "%20".
 */
#include "engine/strings/UrlEscape.h"

#include <gtest/gtest.h>

using Engine::Strings::UrlEscape;

namespace {

TEST(UrlEscape, FormEscapeOfTheCart) {
    EXPECT_EQ(UrlEscape::Form("{\"3259354102060\":2}"), "%7b%223259354102060%22%3a2%7d");
    EXPECT_EQ(UrlEscape::Form("{\"1\":2,\"3\":4}"), "%7b%221%22%3a2%2c%223%22%3a4%7d");
    EXPECT_EQ(UrlEscape::Form("a b"), "a+b");
    EXPECT_EQ(UrlEscape::Form("é"), "%c3%a9");
    EXPECT_EQ(UrlEscape::Form("\t\x7f"), "%09%7f");
    // Every listed character is escaped; the unlisted printable ones stay.
    EXPECT_EQ(UrlEscape::Form("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    EXPECT_EQ(UrlEscape::Form("AZaz09()*-._~"), "AZaz09()*-._~");
}

TEST(UrlEscape, PathSegmentAndQueryValue) {
    EXPECT_EQ(UrlEscape::PathSegment("ABC-12_3.~"), "ABC-12_3.~");
    EXPECT_EQ(UrlEscape::PathSegment("a/b c"), "a%2Fb%20c");
    EXPECT_EQ(UrlEscape::PathSegment("x?y#z%"), "x%3Fy%23z%25");
    // These characters may stand in a path segment, but a query value must escape "=".
    EXPECT_EQ(UrlEscape::PathSegment("a:b@c=d"), "a:b@c=d");
    // A bare "+" would be read as a space by form decoders, so it becomes "%2B".
    EXPECT_EQ(UrlEscape::QueryValue("a&b=c+d e#f"), "a%26b%3Dc%2Bd%20e%23f");
    EXPECT_EQ(UrlEscape::QueryValue("Château"), "Ch%C3%A2teau");
    EXPECT_EQ(UrlEscape::QueryValue(""), "");
}

} // namespace
