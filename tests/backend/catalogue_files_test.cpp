/*
 * Checks which storage path a catalogue file gets and how a sync of a folder fills the storage
 * from it. The table test exercises the path mapping alone. The fixture writes a small folder next
 * to a new database, and its tests count what a sync stored and read versions back through the
 * Cache-Control value.
 */
#include "backend/server/CatalogueFiles.h"
#include "backend/server/FileStorage.h"
#include "backend/storage/BackendSchema.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Backend::CatalogueFiles;
using Backend::FileStorage;

TEST(CatalogueFiles, EachEditionFileHasItsPlaceInStorage) {
    struct Case {
        const char* file;
        const char* stored;
    };
    // An empty path means the file has no place. A bundle directly under AssetBundles21/ gains an
    // Android/ folder in storage, while the same name at the root or one folder deeper is refused.
    const Case cases[] = {
        {"national.json", "zev21/JsonSceneData21/national.json"},
        {"national.xml", "zev21/Datasets21/national.xml"},
        {"regional.dat", "zev21/Datasets21/regional.dat"},
        {"national.pdf", "zev21/Catalogues21/national.pdf"},
        {"national/national-p01.png", "zev21/Catalogues21/national/national-p01.png"},
        {"AssetBundles21/ZEV21_national-p01", "zev21/AssetBundles21/Android/ZEV21_national-p01"},
        {"ZEV21_national-p01", ""},
        {"national/ZEV21_national-p01", ""},
        {"AssetBundles21/a/ZEV21_national-p01", ""},
        {"national/national-p01.json", ""},
        {"national.png", ""},
        {"notes.txt", ""},
        {"a/b/c.png", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CatalogueFiles::StoragePath(c.file), c.stored) << c.file;
}

class CatalogueFilesSync : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.IsOpen());
        ASSERT_TRUE(Backend::BackendSchema::Create(db));
        // Creates the parent folder as well; an ofstream makes no folders, so this has to precede
        // the writes.
        std::filesystem::create_directories(editions / "national");
        Write("national.json", R"({"sceneElements":[]})");
        Write("national.xml", "<targets/>");
        Write("national.dat", "features");
        Write("national.pdf", "%PDF-1.5");
        Write("national/national-p01.png", "png bytes");
        Write("notes.txt", "not an edition's");
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a sync reads them.
        std::ofstream(editions / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::string Version(const std::string& path) {
        // "(none)" tells a path that was never stored from one stored at version "0".
        return FileStorage::CacheControl(db, path).value_or("(none)");
    }

    // Declared first because the two members below are built from it; the database is also
    // destroyed before it.
    Testing::TempFolder folder;
    std::filesystem::path editions = folder / "catalogue";
    Backend::SqliteDatabase db{(folder / "backend.db").string()};
};

TEST_F(CatalogueFilesSync, StoresEveryFileOnceAndRaisesTheVersionOfAChangedOne) {
    EXPECT_EQ(CatalogueFiles::Sync(db, editions), 5);
    EXPECT_EQ(Version("zev21/Datasets21/national.xml"), "0");
    EXPECT_EQ(Version("zev21/Catalogues21/national/national-p01.png"), "0");
    EXPECT_EQ(Version("zev21/notes.txt"), "(none)");

    EXPECT_EQ(CatalogueFiles::Sync(db, editions), 0) << "the next start stores nothing";

    Write("national.xml", "<targets again/>");
    Write("national.dat", "new features");
    // Two of the five stored files changed, so the count is 2 and the untouched JSON stays at "0".
    EXPECT_EQ(CatalogueFiles::Sync(db, editions), 2);
    EXPECT_EQ(Version("zev21/Datasets21/national.xml"), "1");
    EXPECT_EQ(Version("zev21/Datasets21/national.dat"), "1");
    EXPECT_EQ(Version("zev21/JsonSceneData21/national.json"), "0");
}

TEST_F(CatalogueFilesSync, AMissingFolderStoresNothing) {
    EXPECT_EQ(CatalogueFiles::Sync(db, folder / "nowhere"), 0);
    EXPECT_EQ(Version("zev21/Datasets21/national.xml"), "(none)");
}

} // namespace
