/*
 * Feeds a RequestFramer byte strings and checks the state that Scan returns. A table lists
 * requests with the expected state and, for complete ones, the length Size must report. The loop
 * scans each of them twice, once whole and once as a growing prefix, because the verdict may not
 * depend on how the bytes arrive. A second test follows one framer through a request that asks for
 * 100-continue, then through Reset to a fresh request.
 */
#include <gtest/gtest.h>

#include <string>

#include "backend/server/RequestFramer.h"

using Backend::RequestFramer;
using State = RequestFramer::State;

namespace {

// Limits low enough for short literals to cross them: a declared length of 101 is already over the
// body limit, and 300 filler letters are over the header limit.
Backend::ServerLimits SmallLimits() {
    Backend::ServerLimits limits;
    limits.maxBodyBytes = 100;
    limits.maxHeaderBytes = 256;
    limits.maxHeaderCount = 4;
    return limits;
}

// Each line is 8 bytes while the index has one digit, so five of them take 40 bytes. That stays
// far below maxHeaderBytes, and only the count limit can refuse them.
std::string Headers(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "X-" + std::to_string(i) + ": v\r\n";
    return text;
}

struct Case {
    const char* name;
    std::string bytes;
    State state;
    std::size_t size; // of a complete request
};

} // namespace

TEST(RequestFramer, FindsTheEndOfARequestOrWhyItIsRefused) {
    const std::string get = "GET /probe HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string post = "POST /api/users HTTP/1.1\r\nContent-Length: 5\r\n\r\n";
    const std::string chunked = "PUT /files/data/a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Five bytes of data in two chunks; the second size line carries an extension after the
    // semicolon, which must not spoil the size.
    const std::string chunks = chunked + "3\r\nabc\r\n2;x=1\r\nde\r\n0\r\n\r\n";
    const std::string trailer = chunked + "1\r\na\r\n0\r\nX-T: 1\r\n\r\n";
    const std::string fourHeaders = "GET / HTTP/1.1\r\n" + Headers(4) + "\r\n";
    // A tail such as "GET" belongs to the next request and must stay out of Size. Chunk sizes are
    // hexadecimal: 40 means 64 bytes, so the second such size line brings the total to 128, over
    // the limit of 100. The twenty-digit length exceeds 2^64 - 1 and counts as malformed, not as
    // too large.
    const Case cases[] = {
        {"a GET", get, State::Complete, get.size()},
        {"a GET and the next one", get + "GET /", State::Complete, get.size()},
        {"headers cut", "GET /probe HTTP/1.1\r\nHost:", State::Incomplete, 0},
        {"body cut", post + "abc", State::Incomplete, 0},
        {"a body", post + "abcde" + "GET", State::Complete, post.size() + 5},
        {"chunks", chunks + "GET", State::Complete, chunks.size()},
        {"chunks with a trailer", trailer + "GET", State::Complete, trailer.size()},
        {"chunks cut", chunked + "3\r\nabc\r\n", State::Incomplete, 0},
        {"length over the limit", "PUT / HTTP/1.1\r\nContent-Length: 101\r\n\r\n", State::BodyTooLarge, 0},
        {"length past 64 bits", "PUT / HTTP/1.1\r\nContent-Length: 99999999999999999999\r\n\r\n",
         State::Malformed, 0},
        // Refused from the declared size, before the data arrives.
        {"chunks over the limit", chunked + "40\r\n" + std::string(64, 'a') + "\r\n40\r\n",
         State::BodyTooLarge, 0},
        {"at the header count", fourHeaders, State::Complete, fourHeaders.size()},
        {"past the header count", "GET / HTTP/1.1\r\n" + Headers(5) + "\r\n", State::HeadersTooLarge, 0},
        {"headers past the size, unended", "GET / HTTP/1.1\r\nX: " + std::string(300, 'a'),
         State::HeadersTooLarge, 0},
        {"trailers past the size", chunked + "0\r\nX: " + std::string(300, 'a'), State::HeadersTooLarge, 0},
        {"length and chunks", "PUT / HTTP/1.1\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n",
         State::Malformed, 0},
        {"two lengths", "PUT / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 3\r\n\r\n", State::Malformed,
         0},
        {"another transfer coding", "PUT / HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", State::Malformed, 0},
        {"a bare line feed", "GET / HTTP/1.1\nHost: x\r\n\r\n", State::Malformed, 0},
        {"a folded header", "GET / HTTP/1.1\r\nX: a\r\n b\r\n\r\n", State::Malformed, 0},
        {"a bad chunk size", chunked + "zz\r\n", State::Malformed, 0},
        {"chunk data longer than said", chunked + "1\r\nab\r\n", State::Malformed, 0},
    };
    const auto limits = SmallLimits();
    for (const auto& c : cases) {
        RequestFramer whole(limits);
        EXPECT_EQ(whole.Scan(c.bytes), c.state) << c.name;
        // Size is compared for complete requests alone; the 0 in the other rows is a filler.
        if (c.state == State::Complete) {
            EXPECT_EQ(whole.Size(), c.size) << c.name;
        }

        // Byte by byte, as a slow client sends it: the same verdict, reached no later than needed.
        RequestFramer slow(limits);
        State state = State::Incomplete;
        // Each call passes the whole prefix again, not just the new byte. The loop ends at the
        // first verdict, so one given too early shows up as a wrong state, and an incomplete case
        // must stay so to its last byte.
        for (std::size_t n = 1; n <= c.bytes.size() && state == State::Incomplete; ++n)
            state = slow.Scan(std::string_view(c.bytes).substr(0, n));
        EXPECT_EQ(state, c.state) << c.name << ", byte by byte";
        if (c.state == State::Complete) {
            EXPECT_EQ(slow.Size(), c.size) << c.name << ", byte by byte";
        }
    }
}

TEST(RequestFramer, TellsWhenTheClientWaitsToSendItsBody) {
    const auto limits = SmallLimits();
    RequestFramer framer(limits);
    std::string head = "PUT /x HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n";
    // The request line takes 17 bytes, so this cut falls three letters into the Expect header.
    EXPECT_EQ(framer.Scan(head.substr(0, 20)), State::Incomplete);
    EXPECT_FALSE(framer.WaitsForContinue()) << "before the headers are in";
    EXPECT_EQ(framer.Scan(head), State::Incomplete);
    EXPECT_TRUE(framer.WaitsForContinue());
    // The four announced bytes complete the request, and nothing is left to wait for.
    EXPECT_EQ(framer.Scan(head + "abcd"), State::Complete);
    EXPECT_FALSE(framer.WaitsForContinue());

    // The same framer then reads a new request from its first byte, with nothing kept from the
    // Expect header.
    framer.Reset();
    EXPECT_EQ(framer.Scan("GET / HTTP/1.1\r\n\r\n"), State::Complete);
    EXPECT_FALSE(framer.WaitsForContinue());
}
