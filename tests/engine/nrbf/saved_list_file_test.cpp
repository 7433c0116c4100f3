#include "engine/nrbf/SavedListFile.h"
#include "tests/support/engine/FileBytes.h"
#include "tests/support/engine/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using namespace Engine::Nrbf;

SavedList Favorites(std::vector<std::optional<std::string>> strings) {
    SavedList list;
    list.kind = SavedListKind::Favorites;
    list.strings = std::move(strings);
    return list;
}

TEST(SavedListFileTest, AMissingFileIsReportedAsMissing) {
    Testing::TempFolder folder;
    auto result = SavedListFile::Load(folder / "favorites.json", SavedListKind::Favorites);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.failure, LoadFailure::Missing);
}

TEST(SavedListFileTest, SavingTwiceLeavesOnlyTheSecondStateAndNoTemporaryFile) {
    Testing::TempFolder folder;
    auto path = folder / "favorites.json";
    SavedListFile::Save(path, Favorites({"first", "second", "third"}));
    SavedListFile::Save(path, Favorites({"only"}));
    auto result = SavedListFile::Load(path, SavedListKind::Favorites);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(*result.list, Favorites({"only"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SavedListFileTest, AFileOfAnotherRecordIsReportedWithBothClassNames) {
    Testing::TempFolder folder;
    auto path = folder / "cartZev21.json";
    SavedList cart;
    cart.kind = SavedListKind::Cart;
    SavedListFile::Save(path, cart);
    auto result = SavedListFile::Load(path, SavedListKind::Favorites);
    EXPECT_EQ(result.failure, LoadFailure::OtherClass);
    EXPECT_NE(result.reason.find("Cart.Models.CartSavedData"), std::string::npos) << result.reason;
    EXPECT_NE(result.reason.find("Favorites.Models.FavoritesSavedData"), std::string::npos) << result.reason;
}

TEST(SavedListFileTest, AnUndecodableFileNamesTheOffset) {
    Testing::TempFolder folder;
    auto path = folder / "history.json";
    std::ofstream(path) << "{\"data\":[]}";
    auto result = SavedListFile::Load(path, SavedListKind::History);
    EXPECT_EQ(result.failure, LoadFailure::Undecodable);
    EXPECT_NE(result.reason.find("offset 0"), std::string::npos) << result.reason;
}

TEST(SavedListFileTest, AFolderInPlaceOfTheFileIsUndecodableNotMissing) {
    Testing::TempFolder folder;
    std::filesystem::create_directory(folder / "datasets.json");
    auto result = SavedListFile::Load(folder / "datasets.json", SavedListKind::Datasets);
    EXPECT_EQ(result.failure, LoadFailure::Undecodable);
}

TEST(SavedListFileTest, AFixtureCopiedToDiskLoadsAsItsRecord) {
    Testing::TempFolder folder;
    auto path = folder / "assetbundles21.json";
    std::filesystem::copy_file(std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/assetbundles21_two.bin", path);
    auto result = SavedListFile::Load(path, SavedListKind::AssetBundles);
    ASSERT_TRUE(result) << result.reason;
    EXPECT_EQ(result.list->refs, (std::vector<std::optional<VersionRef>>{VersionRef{"ZEV21_page12", 5},
                                                                         VersionRef{"ZEV21_page30", 0}}));
}

} // namespace
