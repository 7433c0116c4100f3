// The wine sheet's Setup for a wine with every block (offer, ratings, pictograms, details, comment, domain
// text and region map, three pictures and a video, similar wines asked), with its pictures already in the
// sprite cache and the network scripted not to answer: the main thread's cost of showing a wine, without
// downloads. Target: at most 2 ms.
#include "app/api/Managers/ApiManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/AppFolders.h"
#include "app/core/Static/AppSettings.h"
#include "app/core/Static/DownloadedAssets.h"
#include "app/gui/Animations/AnimationManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/scenes/PageScreens.h"
#include "app/screens/Medias/MediasContainer.h"
#include "app/screens/WineSheet/WineScreen.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/WebRequests.h"
#include "engine/ui/PagedScrollView.h"

#include <benchmark/benchmark.h>

namespace {

// A search's answer is an array even for one wine, which is why the benchmark takes the front of
// the parsed list. The cover is also the first of the three images.
const char* const WineJson =
    R"([{"id": 7, "idVantor": "ZEV21-0007", "ean": "3000000000007", "millesime": "2018",
  "libelle": "Vin Rouge Château des Mesures 2018", "conditionnement": "Bouteille 75 cl", "couleur": "Rouge",
  "region": "Bordeaux", "pays": "France", "appellation": "Médoc", "domaineLibelle": "Château des Mesures",
  "histoireDomaine": "Un domaine familial, de père en fille depuis quatre générations, sur les graves du Médoc.",
  "cepages": "Merlot, Cabernet Sauvignon", "alcool": 13.5, "noteStructure": 3, "noteAromes": 4, "noteRvf": 17,
  "commentairePepiteRvf": "Un vin droit, aux tanins fins, qui gagnera à attendre deux ou trois ans.",
  "prixVente": 10.5, "mecaniquePromo": "-20 % dès 6 bouteilles", "robe": "Robe grenat.", "nez": "Nez de cassis.",
  "bouche": "Bouche ample.", "temperatureService": "16-18 °C", "pictoPoisson": true, "pictoFromage": true,
  "pictoBio": true, "pictoMedailles": true, "medailles": "Médaille d'Or Concours de Test 2021",
  "cover": "media/wines/7.png", "images": ["media/wines/7.png", "media/wines/7-etiquette.png",
  "media/wines/7-domaine.png"], "videos": ["media/videos/7.mp4"]}])";

// The order of the set-up matters: the settings and the silent transport are in place before the
// scene loads, and the sprites are cached before the first Setup. Everything ahead of the loop
// stays outside the measure.
void BM_WineSheetSetup(benchmark::State& state) {
    Static::AppSettings settings;
    settings.ApiBaseUrl = "http://catalogue.test/api/";
    settings.ServerBasePath = "http://catalogue.test/";
    Static::AppData::SetSettings(settings);
    Engine::Runtime runtime;
    auto fake = std::make_shared<Engine::Net::FakeTransport>(runtime.GetClock());
    fake->SetHold(true);
    runtime.Service<Engine::Net::WebRequests>().SetTransport(fake);
    // Registering only stores the recipe under the name "Bench"; Load below asks for it by the
    // same name.
    Engine::Scenes::RegisterBuilder("Bench", [](Engine::Scene& scene) {
        // Only the page keyed "Wine" is built, so the other screens add nothing to the frames. The
        // string_view compares the characters; comparing the key with the literal directly could
        // compare two addresses.
        for (const auto& page : AppScenes::PageScreens::Pages())
            if (std::string_view(page.key) == "Wine") AppScenes::PageScreens::Build(scene, page);
        scene.CreateObject("ApiManager").AddComponent<Managers::ApiManager>();
        scene.CreateObject("WineManager").AddComponent<Managers::WineManager>();
        scene.CreateObject("PictosManager")
            .AddComponent<Pictos::PictosManager>()
            .LoadFrom(Static::AppFolders::Assets() / "pictos");
        scene.CreateObject("AnimationManager").AddComponent<Gui::Animations::AnimationManager>();
        scene.CreateObject("GuiManager").AddComponent<Managers::GuiManager>();
    });
    Engine::Scene* scene = runtime.GetScenes().Load("Bench");
    // A few frames run before the sheet is looked up and used, so that the loaded scene is
    // settled.
    runtime.StepFrames(3, 1.0 / 60);
    auto* sheet = scene->Find("Wine")->GetComponent<Gui::Screen::MainScene::WineScreen>();
    // Parsed once, ahead of the loop, so the cost of reading the JSON is not counted in Setup.
    const auto wines = Managers::WineManager::ParsedSearchWineResult(WineJson);
    // The cache key must be the very string GetMediaImage returns for this wine; under another
    // spelling the sheet would not find the sprite.
    for (const std::string& url : wines.front()->GetMediaImage())
        Static::DownloadedAssets::AddSprite(url,
                                            Engine::Sprite::FromTexture(Engine::Texture::Placeholder(url)));
    sheet->Display(true);
    // 30 frames of 1/60 s let half a second of the scene's time pass after Display before anything
    // is measured.
    runtime.StepFrames(30, 1.0 / 60);
    for (auto _ : state) {
        sheet->Setup(wines.front());
        state.PauseTiming();
        runtime.StepFrames(2, 1.0 / 60); // the pages of the wine before go at the end of a frame
        state.ResumeTiming();
    }
    // What was shown, to see that the measure covers every block.
    state.counters["carousel_pages"] = sheet->mediasContainer->horizontalScrollSnap->GetPageCount();
    // A flag, not a count: 1 once the transport has recorded a request, 0 if it has none.
    state.counters["similar_asked"] = static_cast<double>(fake->Sent().size() > 0);
    // The sprites and settings are static and outlive this function's runtime. The library may
    // call the function several times while it settles the iteration count, so each call puts them
    // back.
    Static::DownloadedAssets::Clear();
    Static::AppData::SetSettings({});
}
BENCHMARK(BM_WineSheetSetup)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
