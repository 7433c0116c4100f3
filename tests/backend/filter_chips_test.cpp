/*
 * Runs the search filters shipped with the app against a test backend, so that the content file
 * and the server's query keys cannot drift apart unnoticed. The first test reads the fragments
 * from the JSON file and checks that each one narrows the result; the second looks into the wines
 * returned for a few fixed fragments.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/json/JsonDocument.h"
#include "tests/backend/TestBackend.h"

using Engine::Json::JsonDocument;

// The chips the app ships must each narrow a search the backend understands.
TEST(FilterChips, EveryShippedFragmentNarrowsTheFairCatalogue) {
    // The path starts from the source folder given at build time, so the test does not depend on
    // the working directory.
    std::ifstream file(std::string(ZEV21_SOURCE_DIR) + "/assets/content/search_filters.json");
    std::stringstream text;
    text << file.rdbuf();
    auto content = JsonDocument::Parse(text.str());
    ASSERT_TRUE(content.Ok()) << content.Error();
    ASSERT_GT(content["filters"].Size(), 0u);

    Backend::Testing::TestBackend backend;
    auto client = backend.Client();
    for (auto chip : content["filters"].Items()) {
        auto fragment = chip["query"].GetString();
        EXPECT_EQ(fragment.front(), '&') << "a fragment carries its own separator";
        EXPECT_EQ(fragment.find(' '), std::string::npos) << "fragments are sent as they are";
        auto res =
            client.Get(("/api/wines?customSearch=" + fragment + "&itemsPerPage=800&idVantor=ZEV21").c_str(),
                       backend.ApiKey());
        ASSERT_TRUE(res);
        auto size = JsonDocument::Parse(res->body).Root().Size();
        EXPECT_GT(size, 0u) << chip["title"].GetStringView();
        // A page holds up to 800 wines, and a fragment the server ignored would fill it; fewer
        // means the filter took effect.
        EXPECT_LT(size, 800u) << chip["title"].GetStringView();
    }
}

// The keys only chips use: a promotion, a packaging; and a chip whose key the server does not know.
TEST(FilterChips, PromotionAndPackagingKeysKeepOnlyTheirWines) {
    Backend::Testing::TestBackend backend;
    auto client = backend.Client();
    struct Case {
        const char* fragment;
        const char* field;
        const char* mustContain; // empty: any non-empty value
        bool narrows;
    };
    // The last case has a key the server ignores: the full page of 800 comes back and the search
    // does not fail.
    const std::vector<Case> cases = {
        {"&promotion=true", "mecaniquePromo", "", true},
        {"&conditionnement=Magnum", "conditionnement", "Magnum", true},
        {"&conditionnement=75%20cl", "conditionnement", "75 cl", true},
        {"&couleurInconnue=violet", "libelle", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        auto res = client.Get(
            (std::string("/api/wines?customSearch=") + c.fragment + "&itemsPerPage=800&idVantor=ZEV21")
                .c_str(),
            backend.ApiKey());
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
        auto wines = JsonDocument::Parse(res->body);
        ASSERT_GT(wines.Root().Size(), 0u);
        EXPECT_EQ(wines.Root().Size() < 800u, c.narrows);
        for (auto wine : wines.Root().Items()) {
            const std::string value = wine[c.field].GetString();
            EXPECT_FALSE(value.empty());
            // An empty mustContain is found at position 0 of any text, so for those cases the
            // check above does the work.
            EXPECT_NE(value.find(c.mustContain), std::string::npos) << value;
        }
    }
}
