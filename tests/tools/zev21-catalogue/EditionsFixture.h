/*
 * Shares one generated catalogue among the tests of a suite, through static pointers that are
 * filled before the first test and freed after the last.
 */
#pragma once
#include "backend/catalogue/SampleCatalogue.h"
#include "tools/zev21-catalogue/CatalogueEdition.h"

#include <gtest/gtest.h>

#include <vector>

namespace Testing {

// The sample catalogue's two editions, laid out once for the whole suite.
class EditionsFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wines = new std::vector<Backend::SampleWine>(Backend::SampleCatalogue::Generate(21));
        editions =
            new std::vector<Catalogue::CatalogueEdition>(Catalogue::CatalogueEdition::Editions(*wines));
    }
    static void TearDownTestSuite() {
        // The editions are built from the wines, so they go first.
        delete editions;
        delete wines;
    }

    // Shared between tests, so a test that changed the data would affect the ones after it.
    static inline std::vector<Backend::SampleWine>* wines = nullptr;
    static inline std::vector<Catalogue::CatalogueEdition>* editions = nullptr;
};

} // namespace Testing
