/*
 * Checks that the catalogue's answers follow changes made directly in its SQLite file, that a data
 * folder stripped of its derived tables is repaired at start, and that random pages hold distinct
 * wines. Each test starts its own TestBackend because the first one modifies the data. Changes go
 * through Execute and are read back over HTTP with Ids.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/server/BackendServer.h"
#include "backend/storage/SqliteDatabase.h"
#include "backend/storage/SqliteStatement.h"
#include "engine/json/JsonDocument.h"
#include "tests/backend/TestBackend.h"

using Backend::Testing::TestBackend;

namespace {

// Failures give an empty list without a message, so callers must check that a list they rely on is
// not empty. A page size inside the query comes after the 1000 set here and is expected to replace
// it.
std::vector<std::int64_t> Ids(TestBackend& backend, const std::string& query) {
    auto res = backend.Client().Get(("/api/wines?itemsPerPage=1000&" + query).c_str(), backend.ApiKey());
    std::vector<std::int64_t> ids;
    if (!res || res->status != 200) return ids;
    auto document = Engine::Json::JsonDocument::Parse(res->body);
    for (auto wine : document.Root().Items()) ids.push_back(wine["id"].GetInt());
    return ids;
}

bool Has(const std::vector<std::int64_t>& ids, std::int64_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Opens its own connection to the database file, which closes on return. A failed ASSERT leaves
// only this function, and the calling test goes on.
void Execute(TestBackend& backend, const std::string& sql) {
    Backend::SqliteDatabase db(Backend::BackendServer::DatabasePath(backend.DataDir()));
    ASSERT_TRUE(db.Execute(sql)) << sql;
}

// The chips' filters read the pictograms kept beside the wines: they follow every change of a wine, and a
// data folder made before they were kept gets them at start.
TEST(CatalogueChanges, ChipFiltersFollowTheWinesAndOlderFoldersAreBroughtUpToDate) {
    TestBackend backend(false);
    const auto bio = Ids(backend, "pictoBio=true");
    const auto all = Ids(backend, "");
    ASSERT_FALSE(bio.empty());
    ASSERT_GT(all.size(), bio.size());
    // Zero stands for no wine found, which the check after the loop rules out.
    std::int64_t notBio = 0;
    for (auto id : all)
        if (!Has(bio, id)) notBio = id;
    ASSERT_NE(notBio, 0);

    const auto setBio = [&](std::int64_t id, const char* value) {
        // The inner json() call stores a JSON boolean. Without it json_set would write the text
        // "true" as a string.
        Execute(backend, "UPDATE wines SET json = json_set(json, '$.pictoBio', json('" + std::string(value) +
                             "')) WHERE id = " + std::to_string(id));
    };
    setBio(notBio, "true");
    EXPECT_TRUE(Has(Ids(backend, "pictoBio=true"), notBio));
    setBio(notBio, "false");
    EXPECT_FALSE(Has(Ids(backend, "pictoBio=true"), notBio));
    setBio(bio.front(), "false");
    EXPECT_FALSE(Has(Ids(backend, "pictoBio=true"), bio.front()));
    setBio(bio.front(), "true");
    // Both wines are back to their first state, so the whole list must match again, order
    // included.
    EXPECT_EQ(Ids(backend, "pictoBio=true"), bio);

    backend.Stop();
    // The wines themselves stay, so the restart has to rebuild the flags from their JSON.
    Execute(backend, "DROP TRIGGER wines_inserted; DROP TRIGGER wines_updated; DROP TRIGGER wines_deleted; "
                     "DROP TABLE wine_flags; DROP TABLE catalogue_version;");
    backend.Restart();
    EXPECT_EQ(Ids(backend, "pictoBio=true"), bio);
}

TEST(CatalogueChanges, ARandomPageHoldsDistinctWinesOfTheQuery) {
    TestBackend backend(false);
    const auto bio = Ids(backend, "pictoBio=true");
    auto first = Ids(backend, "random&pictoBio=true&itemsPerPage=5");
    // Asking for exactly as many wines as match makes the page a reordering of the full list, so
    // one duplicate would push another wine out and break the sorted comparison.
    auto second = Ids(backend, "random&pictoBio=true&itemsPerPage=" + std::to_string(bio.size()));
    ASSERT_EQ(first.size(), 5u);
    for (auto id : first) EXPECT_TRUE(Has(bio, id)) << id;
    auto sorted = second;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, bio) << "every wine once";
    EXPECT_NE(second, bio) << "not in id order";
}

} // namespace
