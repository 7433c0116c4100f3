/*
 * Checks that the picture keys of wines and meals lead to sprites: first against the real drawings
 * in the asset folder, then with small made-up sprites whose identity can be compared.
 * PictosManager holds the sprites by key, a Wine reaches them through the shared WineServices, and
 * MealPicto only changes the look of an Image. The manager has to be alive for a wine to get any
 * sprites.
 */
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/api/Pictos/MealPicto.h"
#include "app/api/Pictos/PictosManager.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Pictos::PictosManager;
using Sprites = std::vector<std::shared_ptr<Engine::Sprite>>;
using Keys = std::vector<std::string_view>;

const std::filesystem::path Folder = std::filesystem::path(ZEV21_SOURCE_DIR) / "assets" / "pictos";

// A one-pixel white sprite is enough, since the tests compare the shared pointers and not the
// pixels.
std::shared_ptr<Engine::Sprite> Plain(const std::string& name) {
    return Engine::Sprite::FromTexture(Engine::Texture::Create(name, 1, 1, {255, 255, 255, 255}));
}

struct PictosTest : ::testing::Test {
    Testing::Harness harness;
    Engine::Scene& scene = harness.EmptyScene("Main");
    // WineServices::Current() is shared by all tests in the process, so it is emptied to keep one
    // test's manager from being reached in the next.
    void TearDown() override { API::Models::WineServices::Current() = {}; }
};

TEST_F(PictosTest, EveryKeyHasItsDrawingInTheAssets) {
    // A copy, because the meal keys are appended to it.
    std::vector<std::string> keys = PictosManager::CategoryKeys();
    keys.insert(keys.end(), PictosManager::MealKeys().begin(), PictosManager::MealKeys().end());
    for (const std::string& key : keys) {
        auto sprite = PictosManager::LoadSprite(Folder, key);
        ASSERT_TRUE(sprite) << key;
        EXPECT_EQ(sprite->Size().x, 128) << key;
    }
    auto& manager = scene.CreateObject("Pictos").AddComponent<PictosManager>();
    // Loading by folder fills the list with one entry for each category key and sets the icon for
    // an empty wine apart from that list.
    manager.LoadFrom(Folder);
    EXPECT_EQ(manager.categoryPictosList.size(), PictosManager::CategoryKeys().size());
    ASSERT_TRUE(manager.GetEmptyWineIcon());
    EXPECT_EQ(manager.GetEmptyWineIcon()->Size().y, 512);
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(PictosTest, KeysGiveTheirSpritesInOrderSkippingUnknownOnes) {
    auto& manager = scene.CreateObject("Pictos").AddComponent<PictosManager>();
    const auto bio = Plain("bio"), gold = Plain("gold"), second = Plain("gold again");
    // The list is filled by hand without building the lookup, so the first request has to build
    // it. MedalGold stands there twice, and the first entry, gold, is the one that counts.
    manager.categoryPictosList = {{"MedalGold", gold}, {"Bio", bio}, {"MedalGold", second}};
    EXPECT_EQ(manager.GetCategoryPictos(Keys{"Bio", "MedalGold"}), (Sprites{bio, gold}))
        << "rebuilt when empty; first wins";
    // Unknown keys are left out without a gap or an error, so the result can be shorter than the
    // list of keys.
    EXPECT_EQ(manager.GetCategoryPictos(Keys{"Unknown", "Bio", "pictoNuvel"}), (Sprites{bio}));
    EXPECT_TRUE(manager.GetCategoryPictos({}).empty());
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), 0);
}

TEST_F(PictosTest, AWineReachesItsSpritesThroughTheManagerWhileItLives) {
    auto& manager = scene.CreateObject("Pictos").AddComponent<PictosManager>();
    const auto bio = Plain("bio"), gold = Plain("gold");
    manager.categoryPictosList = {{"Bio", bio}, {"MedalGold", gold}};
    manager.InitDictionary();
    API::Models::Wine wine(
        R"({"pictoBio": true, "pays": "Italie", "pictoMedailles": true, "medailles": "Or"})");
    // The medal comes first although both the list and the JSON name bio first: the order is the
    // wine's own.
    EXPECT_EQ(wine.GetPictosForThumbnails(), (Sprites{gold, bio}));
    Engine::Destroy(manager.GetSceneObject());
    // The frame lets the destruction take effect. The wine outlives the manager and must then get
    // an empty list rather than reach for it.
    harness.Step();
    EXPECT_TRUE(wine.GetPictosForThumbnails().empty());
}

TEST_F(PictosTest, AMissingFolderIsLoggedAndLeavesNoSprite) {
    auto& manager = scene.CreateObject("Pictos").AddComponent<PictosManager>();
    manager.LoadFrom("/nonexistent/pictos");
    EXPECT_TRUE(manager.categoryPictosList.empty());
    EXPECT_FALSE(manager.GetEmptyWineIcon());
    // One error for each category key, plus one for the icon of the empty wine.
    EXPECT_EQ(harness.Log().Count(Engine::LogLevel::Error), int(PictosManager::CategoryKeys().size()) + 1);
}

TEST_F(PictosTest, AMealPictogramChangesOnlyItsOpacity) {
    Engine::SceneObject& object = scene.CreateObject("Meal");
    auto& image = object.AddComponent<Engine::Image>();
    // Three different colour values, so a channel that was swapped or reset would be noticed.
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    auto& meal = object.AddComponent<Pictos::MealPicto>();
    // MealPicto is given no image; it works on the Image of the object it was added to.
    meal.SetAlpha(0.25f);
    const Engine::Color color = image.GetColor();
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.g, 0.4f);
    EXPECT_FLOAT_EQ(color.b, 0.6f);
    EXPECT_FLOAT_EQ(color.a, 0.25f);
}

} // namespace
