// Against the local backend executable: favourites backed up from one data folder come back, in order, on a
// fresh one, even when the server is killed right after it gave the code.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/SaveSystem.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/lists/Favorites/FavoritesManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/support/app/LocalBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

// One run of the app's favourites on its own data folder.
struct Phone {
    Testing::Harness harness;
    // Both pointers are set while the scene is built and belong to it, so they end with this
    // Phone.
    Favorites::FavoritesManager* favorites = nullptr;
    Managers::WineManager* wines = nullptr;

    // The data folder is what tells one Phone from another: preferences live in memory, and saved
    // lists go to the given folder. No answers are scripted here, so the test puts the backend's
    // address into AppData before it makes a Phone.
    explicit Phone(const std::filesystem::path& data) {
        Engine::Application::Settings app;
        app.dataDir = data.string();
        harness.GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
        harness.BuildScene("Main", [&](Engine::Scene& scene) {
            scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
            wines = &scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
            favorites = &scene.CreateObject("Favorites").AddComponent<Favorites::FavoritesManager>();
            scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
        });
    }
    // The table is static, so without this reset the next Phone would start with entries that lead
    // to this one's destroyed managers.
    ~Phone() { API::Models::WineServices::Current() = {}; }

    bool RunUntil(const std::function<bool()>& done) { return harness.RunUntil(done); }
    // Follows the list's own order, so comparing two results checks the order as well as the
    // content.
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const auto& wine : favorites->GetFavorites().FavoriteWines()) ids.push_back(wine->GetId());
        return ids;
    }
};

TEST(BackupBackendTest, ExportedFavouritesComeBackOnAFreshDataFolderAfterTheServerWasKilled) {
    Testing::LocalBackend backend;
    ASSERT_GT(backend.Port(), 0) << "the backend did not start";
    auto settings = Static::AppSettings::Load(std::string(ZEV21_SOURCE_DIR) + "/config/app.json");
    // The configured address is rewritten to the port the backend really listens on, known only
    // once it has started.
    settings.ApiBaseUrl = backend.OnPort(settings.ApiBaseUrl);
    Static::AppData::SetSettings(settings);
    Testing::TempFolder folders;

    // These two outlive the first phone on purpose: the code and the expected ids are all that the
    // second phone's check takes from it.
    std::optional<std::string> code;
    std::vector<int> exported;
    {
        Phone first(folders / "first");
        // Stays null until the callback runs, which tells "no answer yet" from an empty result.
        std::shared_ptr<const Managers::WineManager::WineList> found;
        first.wines->SearchWineWithCustomQuery(
            "color=blanc", [&found](auto wines) { found = std::move(wines); }, 3);
        ASSERT_TRUE(first.RunUntil([&] { return found != nullptr; }));
        ASSERT_EQ(found->size(), 3u);
        // Adds the wines back to front. The order that results is read with Ids and not assumed.
        for (auto it = found->rbegin(); it != found->rend(); ++it) first.favorites->AddWineToFavorites(*it);
        exported = first.Ids();
        // A separate flag is needed because the callback may also bring no code, which would look
        // the same as no answer.
        bool answered = false;
        first.favorites->PostFavoritesToApi([&](const std::optional<std::string>& received) {
            code = received;
            answered = true;
        });
        ASSERT_TRUE(first.RunUntil([&] { return answered; }));
        ASSERT_TRUE(code) << "the server gave no code";
    }
    // The first phone is already destroyed here. Killing the server means the code works later
    // only if the list was stored before the code was sent. The settings are not touched after the
    // restart, so the server has to come back on the same port.
    backend.Kill();
    ASSERT_TRUE(backend.Start());

    Phone second(folders / "second");
    // Three states: empty while no callback came, then false or true for the outcome.
    std::optional<bool> fetched;
    second.favorites->GetFavoritesFromApi(*code, [&fetched](bool ok) { fetched = ok; });
    // Waits on the list's length and not on the callback, so the next check also proves that the
    // callback had run by the time the list was full.
    ASSERT_TRUE(second.RunUntil([&] { return second.Ids().size() == exported.size(); }));
    EXPECT_EQ(fetched, true);
    EXPECT_EQ(second.Ids(), exported) << "the same list, in its order";
    const auto saved = Static::SaveSystem::LoadFavorites();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->data.size(), exported.size()) << "saved on the second phone";

    // Exporting an empty list is the export screen's refusal; the server itself keeps an empty one.
    for (const auto& wine : second.favorites->GetFavorites().FavoriteWines())
        second.favorites->RemoveWineFromFavorites(wine);
    std::optional<std::string> emptyCode;
    bool answered = false;
    second.favorites->PostFavoritesToApi([&](const std::optional<std::string>& received) {
        emptyCode = received;
        answered = true;
    });
    ASSERT_TRUE(second.RunUntil([&] { return answered; }));
    EXPECT_TRUE(emptyCode);
    EXPECT_EQ(second.favorites->BackupBody(), R"({"data":[]})");
    // The settings are static too; reset, they no longer point later tests at this backend.
    Static::AppData::SetSettings({});
}

} // namespace
