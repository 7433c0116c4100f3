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

TEST(SavedListFileTest, AMissingFileIsNoListAndNoFailure) {
    Testing::TempFolder folder;
    auto result = SavedListFile::Load(folder / "favorites.json", SavedListKind::Favorites);
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_FALSE(*result);
}

TEST(SavedListFileTest, SavingTwiceLeavesOnlyTheSecondStateAndNoTemporaryFile) {
    Testing::TempFolder folder;
    auto path = folder / "favorites.json";
    ASSERT_TRUE(SavedListFile::Save(path, Favorites({"first", "second", "third"})));
    ASSERT_TRUE(SavedListFile::Save(path, Favorites({"only"})));
    auto result = SavedListFile::Load(path, SavedListKind::Favorites);
    ASSERT_TRUE(result) << result.ErrorText();
    EXPECT_EQ(*result, Favorites({"only"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(SavedListFileTest, AFileOfAnotherRecordIsReportedWithBothClassNames) {
    Testing::TempFolder folder;
    auto path = folder / "cartZev21.json";
    SavedList cart;
    cart.kind = SavedListKind::Cart;
    ASSERT_TRUE(SavedListFile::Save(path, cart));
    auto result = SavedListFile::Load(path, SavedListKind::Favorites);
    EXPECT_FALSE(result);
    EXPECT_NE(result.ErrorText().find("Cart.Models.CartSavedData"), std::string::npos) << result.ErrorText();
    EXPECT_NE(result.ErrorText().find("Favorites.Models.FavoritesSavedData"), std::string::npos)
        << result.ErrorText();
}

TEST(SavedListFileTest, AnUndecodableFileNamesTheOffset) {
    Testing::TempFolder folder;
    auto path = folder / "history.json";
    std::ofstream(path) << "{\"data\":[]}";
    auto result = SavedListFile::Load(path, SavedListKind::History);
    EXPECT_FALSE(result);
    EXPECT_NE(result.ErrorText().find("offset 0"), std::string::npos) << result.ErrorText();
}

TEST(SavedListFileTest, AFolderInPlaceOfTheFileIsUndecodableNotMissing) {
    Testing::TempFolder folder;
    std::filesystem::create_directory(folder / "datasets.json");
    auto result = SavedListFile::Load(folder / "datasets.json", SavedListKind::Datasets);
    EXPECT_FALSE(result) << "a failure, not an absent file";
    EXPECT_NE(result.ErrorText().find("datasets.json"), std::string::npos) << result.ErrorText();
}

TEST(SavedListFileTest, AFixtureCopiedToDiskLoadsAsItsRecord) {
    Testing::TempFolder folder;
    auto path = folder / "assetbundles21.json";
    std::filesystem::copy_file(std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/assetbundles21_two.bin",
                               path);
    auto result = SavedListFile::Load(path, SavedListKind::AssetBundles);
    ASSERT_TRUE(result && *result) << result.ErrorText();
    EXPECT_EQ((*result)->refs, (std::vector<std::optional<VersionRef>>{VersionRef{"ZEV21_page12", 5},
                                                                       VersionRef{"ZEV21_page30", 0}}));
}

} // namespace
