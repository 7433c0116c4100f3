/*
 * Checks when the backend compresses its answers and that compression never changes their content.
 * The first test covers the reading of Accept-Encoding alone, the second compares plain, coded and
 * decoded answers over HTTP, and the third makes sure an answer kept between requests does not go
 * stale when the database changes.
 */
#include <gtest/gtest.h>

#include <memory>

#include "backend/server/BackendServer.h"
#include "backend/server/Gzip.h"
#include "backend/storage/SqliteDatabase.h"
#include "backend/storage/SqliteStatement.h"
#include "engine/json/JsonDocument.h"
#include "tests/backend/TestBackend.h"

using Backend::Gzip;
using Backend::Testing::TestBackend;

namespace {

constexpr const char* wholeFair = "/api/wines?customSearch=&itemsPerPage=800&idVantor=ZEV21";

TEST(AnswerCoding, ReadsWhetherTheClientTakesGzip) {
    // Coding names are matched whole and without regard to case, so x-gzip does not pass for gzip.
    // A star accepts any coding, and a weight of zero is a refusal however many decimals it has.
    struct Case {
        const char* acceptEncoding;
        bool takes;
    } cases[] = {
        {"gzip", true},
        {"deflate, gzip;q=1.0, br", true},
        {"GZIP", true},
        {"br,  gzip ; q=0.5", true},
        {"*", true},
        {"", false},
        {"deflate, br", false},
        {"gzip;q=0", false},
        {"gzip; q=0.000", false},
        {"x-gzip", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Gzip::Accepted(c.acceptEncoding), c.takes) << c.acceptEncoding;
}

TEST(AnswerCoding, AnswersComeInGzipWhenAskedAndDecodeToThePlainAnswer) {
    TestBackend backend(false);
    auto plainClient = backend.Client();
    auto rawClient = backend.Client();
    // Leaves the body as it was sent, so its size and first bytes can be checked. The other client
    // decodes it.
    rawClient.set_decompress(false);
    struct Case {
        const char* path;
        bool large;
        double ratio; // at most, coded over plain
    } cases[] = {
        {wholeFair, true, 0.34},                                          // kept between requests
        {"/api/wines?customSearch=chateau&itemsPerPage=800", true, 0.34}, // made for the request
        {"/api/wines?itemsPerPage=1", true, 0.9},                         // one resource is over a kilobyte
        {"/store/home_page", true, 0.9},                                  // coded after its route
        {"/store/none", false, 1},                                        // small: sent as it is
    };
    for (const auto& c : cases) {
        auto headers = backend.ApiKey();
        // Has to come before the header is added, because the same headers object serves the next
        // two requests.
        auto plain = plainClient.Get(c.path, headers);
        headers.emplace("Accept-Encoding", "gzip");
        auto coded = rawClient.Get(c.path, headers);
        auto decoded = plainClient.Get(c.path, headers);
        ASSERT_TRUE(plain && coded && decoded) << c.path;
        EXPECT_EQ(plain->get_header_value("Content-Encoding"), "") << c.path;
        EXPECT_EQ(coded->get_header_value("Content-Encoding"), c.large ? "gzip" : "") << c.path;
        EXPECT_EQ(decoded->body, plain->body) << c.path;
        if (c.large) {
            // Every gzip stream begins with these two bytes.
            EXPECT_TRUE(coded->body.starts_with("\x1f\x8b")) << c.path;
            // A ratio of 0.34 means that a plain body of 300000 bytes must shrink to less than
            // 102000.
            EXPECT_LT(static_cast<double>(coded->body.size()),
                      c.ratio * static_cast<double>(plain->body.size()))
                << c.path;
            // Tells caches that the answer depends on the request's Accept-Encoding.
            EXPECT_EQ(coded->get_header_value("Vary"), "Accept-Encoding") << c.path;
        }
    }
}

TEST(AnswerCoding, TheKeptWholeFairAnswerFollowsChangesOfTheCatalogue) {
    TestBackend backend(false);
    auto client = backend.Client();
    // A failed request gives an empty text, which the check on the first answer catches.
    auto wines = [&] {
        auto res = client.Get(wholeFair, backend.ApiKey());
        return res ? res->body : std::string();
    };
    auto first = wines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(wines(), first);

    // Another connection, as another process would, renames the first wine.
    {
        // Writes to the database file behind the server's back, so the server can learn of the
        // change only from the database. The block closes this connection before the next request.
        Backend::SqliteDatabase db(Backend::BackendServer::DatabasePath(backend.DataDir()));
        auto update =
            db.Prepare("UPDATE wines SET json = json_set(json, '$.libelle', 'Cuvée renommée') "
                       "WHERE id = (SELECT min(id) FROM wines WHERE instr(id_vantor, 'ZEV21') > 0)");
        ASSERT_TRUE(update.Run());
    }
    auto changed = wines();
    EXPECT_NE(changed, first);
    // The update picks the lowest id of the fair, which is expected first in the answer.
    EXPECT_EQ(Engine::Json::JsonDocument::Parse(changed).Root()[std::size_t{0}]["libelle"].GetString(),
              "Cuvée renommée");
    EXPECT_EQ(Engine::Json::JsonDocument::Parse(changed).Root().Size(),
              Engine::Json::JsonDocument::Parse(first).Root().Size());
}

} // namespace
