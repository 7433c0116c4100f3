/*
 * Checks how favourites, history, cart and asset lists are written to and read from the
 * application's data directory. Each test gets a temporary folder as that directory, so it can
 * place fixture files there, break them, or list what a save produced. The cases cover missing
 * files, replaced lists, files from the reference serializer, null entries and unreadable content.
 * Loads report failure through an empty result plus a log line, so most tests check both.
 */
#include "app/core/Helpers/SaveSystem.h"
#include "app/core/Static/SaveSystem.h"
#include "app/core/Static/SavedListStore.h"
#include "engine/platform/Application.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/support/app/SavedListInspector.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

namespace {

using Static::SaveSystem;

struct SaveSystemTest : ::testing::Test {
    Testing::Harness harness;
    Testing::TempFolder folder;

    // Points the data directory at the temporary folder, so a file placed there under the right
    // name is what the next load reads. Preferences stay in memory and start empty.
    void SetUp() override {
        Engine::Application::Settings settings;
        settings.dataDir = folder.Path().string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(settings));
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    }

    // Puts a fixture under the file name a loader looks for. The copy throws if the target already
    // exists, so a test that reuses a name has to remove the old file first.
    void CopyFixture(const std::string& fixture, const std::string& as) {
        std::filesystem::copy_file(std::string(ZEV21_SOURCE_DIR "/tests/fixtures/nrbf/") + fixture,
                                   folder.Path() / as);
    }
};

TEST_F(SaveSystemTest, FirstLaunchFindsNothingAndSaysWhere) {
    EXPECT_FALSE(SaveSystem::LoadFavorites());
    EXPECT_FALSE(SaveSystem::LoadHistory());
    EXPECT_FALSE(SaveSystem::LoadCart());
    EXPECT_FALSE(Helpers::SaveSystem::LoadFile<DatasetRefList>("datasets"));
    const std::string where = folder.Path().string();
    // The messages follow the order of the four loads above; the generic loader has its own
    // wording without a list name.
    for (const std::string message : {"Favorites file not found in ", "History file not found in ",
                                      "Cart file not found in ", "File not found in "})
        EXPECT_TRUE(harness.Log().Contains(message + where)) << message;
    // Keys that were never stored read as 0.
    EXPECT_EQ(Engine::Preferences::Current().GetInt("CguAccepted_2021"), 0);
    EXPECT_EQ(Engine::Preferences::Current().GetInt("LegalAge21"), 0);
}

TEST_F(SaveSystemTest, SavingTwiceKeepsOnlyTheSecondState) {
    // The outer braces make the saved record and the inner ones its list; each element is itself a
    // JSON text.
    SaveSystem::SaveFavorites({{R"({"id":1,"ean":"1"})", R"({"id":2,"ean":"2"})"}});
    SaveSystem::SaveFavorites({{R"({"id":3,"ean":"3"})"}});
    auto loaded = SaveSystem::LoadFavorites();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data, (std::vector<std::string>{R"({"id":3,"ean":"3"})"}));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        files.push_back(entry.path().filename().string());
    // One entry is expected, so the unspecified order of the directory iterator does not matter.
    EXPECT_EQ(files, (std::vector<std::string>{"favorites.json"})) << "no temporary file left behind";
}

TEST_F(SaveSystemTest, FilesWrittenByTheReferenceSerializerLoad) {
    // The fixtures are binary records although the names they are loaded under end in .json; the
    // extension says nothing about the content.
    CopyFixture("history_three.bin", "history.json");
    CopyFixture("cart_two.bin", "cartZev21.json");
    CopyFixture("favorites_two.bin", "favorites.json");
    CopyFixture("assetbundles21_two.bin", "assetbundles21.json");
    CopyFixture("datasets_one.bin", "datasets.json");

    EXPECT_EQ(SaveSystem::LoadHistory()->data,
              (std::vector<std::string>{"3270000000017", "3760000000025", "3180000000031"}));
    // Cart entries come back as JSON text, so the count and the code are compared as one string.
    EXPECT_EQ(SaveSystem::LoadCart()->jsonObjects.at(0), R"({"count":2,"ean":"3270000000017"})");
    EXPECT_EQ(SaveSystem::LoadFavorites()->data.size(), 2u);
    auto bundles = Helpers::SaveSystem::LoadFile<AssetBundles::Models::AssetBundleRefList>("assetbundles21");
    ASSERT_TRUE(bundles);
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(bundles->assetBundleRefs.size(), 2u);
    EXPECT_EQ(bundles->assetBundleRefs[0].fileName, "ZEV21_page12");
    EXPECT_EQ(bundles->assetBundleRefs[0].version, 5);
    auto datasets = Helpers::SaveSystem::LoadFile<DatasetRefList>("datasets");
    ASSERT_TRUE(datasets);
    EXPECT_EQ(datasets->datasetRefs.at(0).datasetName, "CatalogueNord");
    EXPECT_EQ(datasets->datasetRefs.at(0).version, 3);
}

TEST_F(SaveSystemTest, NullEntriesOfAFileAreSkippedWithALogLine) {
    CopyFixture("history_null.bin", "history.json");
    const auto history = SaveSystem::LoadHistory();
    ASSERT_TRUE(history);
    // The null is dropped and the two remaining codes keep their order.
    EXPECT_EQ(history->data, (std::vector<std::string>{"3270000000017", "3180000000031"}));
    EXPECT_TRUE(
        harness.Log().Contains("Skipped 1 null element(s) of " + (folder.Path() / "history.json").string(),
                               Engine::LogLevel::Warning));

    // Saves the cleaned list over the fixture. The log is cleared first, otherwise the warning of
    // the first load would still be found by the last check.
    SaveSystem::SaveHistory(*history);
    harness.Log().Clear();
    EXPECT_EQ(SaveSystem::LoadHistory()->data.size(), 2u);
    EXPECT_FALSE(harness.Log().Contains("null element")) << "a list the app saved has none";
}

TEST_F(SaveSystemTest, AFileOfAnotherRecordOrBrokenBytesGivesNothingAndAnError) {
    // A well-formed history record under the favourites name: the file can be decoded, but its
    // type is not the one asked for.
    CopyFixture("history_three.bin", "favorites.json");
    EXPECT_FALSE(SaveSystem::LoadFavorites());
    std::ofstream(folder.Path() / "cartZev21.json") << "definitely not a record";
    EXPECT_FALSE(SaveSystem::LoadCart());
    // One error for the wrong record and one for the broken bytes.
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 2);
}

// A list that cannot be read is kept beside its file before the empty list is used, so that the next save
// does not destroy what the user had; only the last unreadable one is kept.
TEST_F(SaveSystemTest, AnUnreadableListIsKeptAsideAndTheNextSaveLeavesItAlone) {
    // The lists have different record types, so each row wraps its load and save in functions of
    // one common shape and the loop below can treat them alike. Loading is reduced to whether it
    // gave a result.
    const struct {
        const char* file;
        std::function<bool()> load;
        std::function<void()> save;
    } lists[] = {
        {"favorites.json", [] { return SaveSystem::LoadFavorites().has_value(); },
         [] { SaveSystem::SaveFavorites({{R"({"id":1,"ean":"1"})"}}); }},
        {"cartZev21.json", [] { return SaveSystem::LoadCart().has_value(); },
         [] { SaveSystem::SaveCart({{R"({"count":1,"ean":"1"})"}}); }},
        {"history.json", [] { return SaveSystem::LoadHistory().has_value(); },
         [] { SaveSystem::SaveHistory({{"1"}}); }},
    };
    // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, which
    // then fails the comparison with the expected bytes.
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.file);
        const auto path = folder.Path() / list.file;
        const auto aside = folder.Path() / (std::string(list.file) + ".unreadable");
        // Two rounds per list: the second broken file must replace the copy kept from the first,
        // so only "second broken bytes" remains.
        for (const std::string bytes : {"first broken bytes", "second broken bytes"}) {
            std::ofstream(path, std::ios::binary) << bytes;
            // Without this, the warning of the first round would satisfy the check in the second.
            harness.Log().Clear();
            EXPECT_FALSE(list.load());
            EXPECT_TRUE(
                harness.Log().Contains("is kept aside as " + aside.string(), Engine::LogLevel::Warning));
            // The file is moved rather than copied, so nothing is left under the original name.
            EXPECT_FALSE(std::filesystem::exists(path));
            EXPECT_EQ(read(aside), bytes) << "the last unreadable file is the one kept";
        }
        // The save creates a new file under the free name; the list loads again and the kept copy
        // still has its old bytes.
        list.save();
        EXPECT_TRUE(list.load());
        EXPECT_EQ(read(aside), "second broken bytes");
    }
    // A favourites file holding another record is kept the same way.
    std::filesystem::remove(folder.Path() / "favorites.json");
    // The removal above has to come first, because the loop left a saved favorites.json and the
    // copy does not overwrite.
    CopyFixture("history_three.bin", "favorites.json");
    EXPECT_FALSE(SaveSystem::LoadFavorites());
    // The error names the record that was found in the file, not the one the loader wanted.
    EXPECT_TRUE(harness.Log().Contains("holds a History.HistorySavedData", Engine::LogLevel::Error));
    EXPECT_EQ(read(folder.Path() / "favorites.json.unreadable"),
              read(std::string(ZEV21_SOURCE_DIR "/tests/fixtures/nrbf/history_three.bin")));
}

TEST_F(SaveSystemTest, ListsWrittenByTheAppAreReadByTheInspector) {
    SaveSystem::SaveHistory({{"3270000000017", "3760000000025"}});
    Helpers::SaveSystem::SaveFile(DatasetRefList{{{"CatalogueSud", 7}}}, "datasets");
    Static::SavedListStore::Flush(); // the files are read by another program
    const auto decode = Testing::DecodedByInspector;
    // The decoded text is searched for fragments instead of being compared whole, and is printed
    // when the first search fails.
    const std::string history = decode(folder.Path() / "history.json");
    EXPECT_NE(history.find("History.HistorySavedData"), std::string::npos) << history;
    EXPECT_NE(history.find("3760000000025"), std::string::npos);
    const std::string datasets = decode(folder.Path() / "datasets.json");
    EXPECT_NE(datasets.find("\"datasetName\":\"CatalogueSud\""), std::string::npos) << datasets;
}

} // namespace
