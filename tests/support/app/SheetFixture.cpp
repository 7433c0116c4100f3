/*
 * Sets up the wine, tasting and cart pages with their managers in one scene, and makes wines to
 * open in them. A test describes a wine as changes to a full default record; WineJson writes it as
 * JSON, MakeWine has the catalogue's parser read it, and Open passes it to the wine manager.
 * Shared services and action handlers are process-wide, so the constructor saves the former and
 * the destructor restores them and clears the latter.
 */
#include "tests/support/app/SheetFixture.h"

#include "app/api/Managers/ApiManager.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Static/AppFolders.h"
#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/PageScreens.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/support/engine/FileBytes.h"

#include <algorithm>

namespace Testing {

SheetFixture::SheetFixture() : _services(API::Models::WineServices::Current()) {
    // Set before the scene is built, so its components find the in-memory preferences from the
    // start.
    harness.GetRuntime().SetService<Engine::Preferences>(std::make_shared<Engine::MemoryPreferences>());
    harness.BuildScene("Main", [&](Engine::Scene& scene) {
        for (const auto& page : AppScenes::PageScreens::Pages())
            if (std::string_view(page.key) == "Wine" || std::string_view(page.key) == "Tasting" ||
                std::string_view(page.key) == "Cart")
                AppScenes::PageScreens::Build(scene, page);
        scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        wines = &scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
        scene.CreateObject("PictosManager")
            .AddComponent<Pictos::PictosManager>()
            .LoadFrom(Static::AppFolders::Assets() / "pictos");
        scene.CreateObject("AnimationManager").AddComponent<Gui::Animations::AnimationManager>();
        scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
    });
    sheet = harness.GetRuntime()
                .GetScenes()
                .Loaded()
                .front()
                ->Find("Wine")
                ->GetComponent<Gui::Screen::MainScene::WineScreen>();
    tasting = harness.GetRuntime()
                  .GetScenes()
                  .Loaded()
                  .front()
                  ->Find("Tasting")
                  ->GetComponent<Gui::Screen::MainScene::TastingScreen>();
    Settle();
}

// Handlers a test has set may refer to its own objects, so they are cleared here before the next
// test can call them.
SheetFixture::~SheetFixture() {
    API::Models::WineServices::Current() = _services;
    Cart::CartActions::Current().addWineObjectToCart = nullptr;
    Favorites::FavoritesActions::Current().onFavoriteButtonClick = nullptr;
    Rating::RatingActions::Current().displayRatingScreen = nullptr;
    Static::DownloadedAssets::Clear();
}

// Values are raw JSON, so a text brings its own quotes: 10.5 is a number, "75cl" with its quotes a
// string.
std::string SheetFixture::WineJson(const Changes& changes) {
    std::vector<std::pair<std::string, std::string>> fields = {
        {"id", "7"},
        {"idVantor", R"("ZEV21-0007")"},
        {"ean", R"("3000000000007")"},
        {"millesime", R"("2018")"},
        {"libelle", R"("Vin Rouge Château des Essais 2018")"},
        {"conditionnement", R"("75cl")"},
        {"couleur", R"("Rouge")"},
        {"region", R"("Bordeaux")"},
        {"pays", R"("France")"},
        {"appellation", R"("Médoc")"},
        {"domaineLibelle", R"("Château des Essais")"},
        {"histoireDomaine", R"("Un domaine familial.")"},
        {"noteStructure", "3"},
        {"noteAromes", "4"},
        {"noteRvf", "17"},
        {"commentairePepiteRvf", R"("Un vin droit.")"},
        {"prixVente", "10.5"},
        {"mecaniquePromo", R"("-20 % dès 6 bouteilles")"},
        {"robe", R"("Robe grenat.")"},
        {"nez", R"("Nez de cassis.")"},
        {"bouche", R"("Bouche ample.")"},
        {"temperatureService", R"("16-18 °C")"},
        {"pictoPoisson", "true"},
        {"pictoFromage", "true"},
        {"cover", R"("media/wines/7.png")"},
        {"images", R"(["media/wines/7.png", "media/wines/7-etiquette.png"])"}};
    // The old member is removed first and any new value goes to the end, so no key appears twice.
    // Changes apply in order: the last one for a key wins, and removing an absent key does
    // nothing.
    for (const auto& [key, value] : changes) {
        auto it =
            std::find_if(fields.begin(), fields.end(), [&key](const auto& f) { return f.first == key; });
        if (it != fields.end()) fields.erase(it);
        if (value) fields.emplace_back(key, *value);
    }
    std::string json = "{";
    // Only the opening brace is there before the first member, size 1, so that one gets no comma:
    // {"id": 7, then , "idVantor": "ZEV21-0007".
    for (const auto& [key, value] : fields) json += (json.size() > 1 ? ", \"" : "\"") + key + "\": " + value;
    return json + "}";
}

std::shared_ptr<API::Interfaces::IWineObject> SheetFixture::MakeWine(const Changes& changes) {
    // The parser reads a list of results, so the single wine is wrapped in brackets. Null when it
    // yields no wine.
    auto list = Managers::WineManager::ParsedSearchWineResult("[" + WineJson(changes) + "]");
    return list.empty() ? nullptr : list.front();
}

// The query goes between two fixed parts that supply the "&" on both sides, so it must not start
// or end with one.
std::string SheetFixture::SimilarUrl(const std::string& query) {
    return std::string(ApiBaseUrl) + "wines?itemsPerPage=10&" + query + "&idVantor=ZEV21";
}

void SheetFixture::Open(const std::shared_ptr<API::Interfaces::IWineObject>& wine) {
    wines->DisplayWineScreen(wine);
    Settle(8);
}

// Paths start at the wine sheet's own object, so parts of the tasting page are not looked up here.
// A wrong path throws with its name.
Engine::SceneObject& SheetFixture::Object(const char* path) const {
    Engine::SceneObject* object = sheet->GetSceneObject().Find(path);
    if (!object) throw std::runtime_error(std::string("no object ") + path);
    return *object;
}

// False means the object exists but it or a parent is inactive; an unknown path throws instead.
bool SheetFixture::IsShown(const char* path) const { return Object(path).IsActiveInHierarchy(); }

std::string SheetFixture::PngBytes() { return ReadFileBytes(ZEV21_SOURCE_DIR "/assets/pictos/Bio.png"); }

} // namespace Testing
