/*
 * Runs each test twice, once on a store in memory and once on an SQLite file in a temporary
 * folder, so both must give the same answers. SetUp picks the store from the test parameter, and
 * the tests then reach it only through the common Preferences interface.
 */
#include "engine/storage/MemoryPreferences.h"
#include "engine/storage/SqlitePreferences.h"

#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The same contract for the in-memory store and the file store.
class PreferencesContract : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (!GetParam()) {
            _store = std::make_unique<Engine::MemoryPreferences>();
            return;
        }
        auto opened = Engine::SqlitePreferences::Open(_dir / Engine::SqlitePreferences::FileName);
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs on a
        // null store.
        ASSERT_TRUE(opened) << opened.ErrorText();
        _store = std::move(opened).Value();
    }
    // Declared before the store because members are destroyed in reverse order: the database
    // closes before its folder goes.
    Testing::TempFolder _dir;
    std::unique_ptr<Engine::Preferences> _store;
};

TEST_P(PreferencesContract, AbsentKeysReadAsFallback) {
    EXPECT_EQ(_store->GetInt("FirstTime21"), 0);
    EXPECT_EQ(_store->GetFloat("x"), 0.0f);
    EXPECT_EQ(_store->GetString("DeviceId"), "");
    EXPECT_EQ(_store->GetInt("FirstTime21", 7), 7);
    EXPECT_EQ(_store->GetString("DeviceId", "none"), "none");
    EXPECT_FALSE(_store->HasKey("FirstTime21"));
}

TEST_P(PreferencesContract, SetGetReplaceDelete) {
    ASSERT_TRUE(_store->SetInt("LegalAge21", 42));
    ASSERT_TRUE(_store->SetFloat("volume", 0.75f));
    ASSERT_TRUE(_store->SetString("RatingData", "{\"ratings\":[]}"));
    EXPECT_EQ(_store->GetInt("LegalAge21"), 42);
    EXPECT_EQ(_store->GetFloat("volume"), 0.75f);
    EXPECT_EQ(_store->GetString("RatingData"), "{\"ratings\":[]}");
    EXPECT_TRUE(_store->HasKey("volume"));

    ASSERT_TRUE(_store->SetInt("LegalAge21", -1));
    EXPECT_EQ(_store->GetInt("LegalAge21"), -1);

    ASSERT_TRUE(_store->DeleteKey("LegalAge21"));
    EXPECT_FALSE(_store->HasKey("LegalAge21"));
    EXPECT_EQ(_store->GetInt("LegalAge21"), 0);
    // Deleting a key that was never set counts as success.
    EXPECT_TRUE(_store->DeleteKey("never-set"));
}

// A key holds one value of one type. The text "12" is not converted to a number, and setting an
// int replaces the text rather than standing beside it.
TEST_P(PreferencesContract, AnotherTypeReadsAsFallback) {
    ASSERT_TRUE(_store->SetString("k", "12"));
    EXPECT_EQ(_store->GetInt("k"), 0);
    EXPECT_EQ(_store->GetFloat("k", 3), 3);
    ASSERT_TRUE(_store->SetInt("k", 12));
    EXPECT_EQ(_store->GetString("k"), "");
    EXPECT_EQ(_store->GetInt("k"), 12);
}

TEST_P(PreferencesContract, KeysAndValuesAreOpaqueBytes) {
    // The explicit lengths, 38 and 19 bytes, keep the embedded NUL and what follows it; without
    // them both strings would end at the NUL.
    const std::string odd("clé ' \"; DROP TABLE preferences; --\0x", 38);
    const std::string value("ligne 1\nligne 2\0fin", 19);
    ASSERT_TRUE(_store->SetString(odd, value));
    ASSERT_TRUE(_store->SetString("", "empty key"));
    EXPECT_EQ(_store->GetString(odd), value);
    EXPECT_EQ(_store->GetString(""), "empty key");
    // The same key cut off at its NUL is a different key.
    EXPECT_FALSE(_store->HasKey("clé ' \"; DROP TABLE preferences; --"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesContract, testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "Sqlite" : "Memory"; });

} // namespace
