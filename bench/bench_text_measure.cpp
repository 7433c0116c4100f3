// Measuring texts for the layout with the app's fonts: a text measured again unchanged (kept), a text
// whose content changed (laid out again), and the layout's own estimate for comparison; then filling a
// column of 20 wine rows and laying it out, with either measurer.
#include "app/api/Models/Wine.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Theme.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/FontTextMeasurer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using AppScenes::Theme;

// Titles with accents and typographic apostrophes, as on real labels. Both changing benchmarks
// step through them modulo the array's size, so titles can be added without touching the loops.
const char* const Titles[] = {"Côtes-du-Rhône Domaine Roussillac", "Margaux Château Sainte-Olive",
                              "Crémant d’Alsace Maison Belcastel",
                              "Saint-Émilion Grand Cru Clos Haut-Serrant"};

// The member order is needed: scene is initialised from runtime, so runtime must be declared
// first, and it is then destroyed last.
struct Stage {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Bench");
    Engine::Text* text = nullptr;

    explicit Stage(bool fonts) {
        auto& library = runtime.Service<Engine::Render::FontLibrary>();
        // Whether the fonts are registered is the only difference between the two measurers' runs;
        // the rest of the stage is the same.
        if (fonts) Theme::RegisterFonts(library, ZEV21_FONT_FOLDER);
        Engine::SceneObject& canvas = scene.CreateObject("Canvas", std::make_unique<Engine::RectTransform>());
        canvas.AddComponent<Engine::Canvas>();
        text = &Engine::RectTransform::CreateObject("Text", &canvas).AddComponent<Engine::Text>();
        text->SetFont(Theme::SemiboldFamily);
        text->SetFontSize(Theme::BodySize);
    }
};

// The text is set once, before the loop, so each pass asks again for the same text with the same
// argument.
void BM_MeasureKept(benchmark::State& state) {
    Stage stage(true);
    stage.text->SetText(Titles[0]);
    // Taken after the stage is built, because the stage decides which measurer is current.
    const auto& measurer = Engine::TextMeasurer::Current();
    for (auto _ : state) benchmark::DoNotOptimize(measurer.Measure(*stage.text, 500));
}
BENCHMARK(BM_MeasureKept)->Unit(benchmark::kMicrosecond);

// Arg 1: the app's fonts; 0: the layout's estimate.
void BM_MeasureChanged(benchmark::State& state) {
    Stage stage(state.range(0) == 1);
    const auto& measurer = Engine::TextMeasurer::Current();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index runs 0, 1, 2, 3, 0 and so on, so two passes in a row never set the same title.
        // SetText is inside the measure.
        stage.text->SetText(Titles[i++ % std::size(Titles)]);
        benchmark::DoNotOptimize(measurer.Measure(*stage.text, 500));
    }
}
BENCHMARK(BM_MeasureChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Twenty rows set up with new wines and laid out, as a search's answer fills its list.
void BM_FillTwentyRows(benchmark::State& state) {
    Stage stage(state.range(0) == 1);
    stage.runtime.Service<Engine::UiSystem>().SetScreenSize({1080, 1920});
    Engine::SceneObject& canvas = *stage.scene.Find("Canvas");
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({Theme::ReferenceWidth, Theme::ReferenceHeight});
    Engine::SceneObject& column = Engine::RectTransform::CreateObject("Column", &canvas);
    Engine::RectTransform::Of(column)->Stretch();
    AppScenes::ListItemViews::ColumnList(column.AddComponent<Engine::VerticalLayoutGroup>());
    // The column is inactive while the list is added and given its template, so the list first
    // becomes active with itemTemplate already set.
    column.SetActive(false);
    auto& list = column.AddComponent<Gui::Components::List::Custom::WineGuiList>();
    list.itemTemplate = AppScenes::ListItemViews::WineRowItem();
    column.SetActive(true);
    stage.runtime.Step(1.0 / 60);
    int round = 0;
    for (auto _ : state) {
        // Building the wines from JSON is timed too, along with Setup and the layout.
        std::vector<std::shared_ptr<API::Interfaces::IWineObject>> wines;
        // Ids do not repeat between rounds: round 0 makes 0 to 19, round 1 makes 20 to 39. The
        // round is also written into the label, so a row's text differs from the one it showed
        // before.
        for (int i = 0; i < 20; ++i)
            wines.push_back(std::make_shared<API::Models::Wine>(
                "{\"id\":" + std::to_string(round * 20 + i) +
                ",\"idVantor\":\"ZEV21\",\"millesime\":\"2019\",\"couleur\":\"Rouge\",\"conditionnement\":"
                "\"Bouteille 75 cl\",\"libelle\":\"Vin Rouge " +
                Titles[(round + i) % std::size(Titles)] + " " + std::to_string(round) +
                "\",\"appellation\":\"Margaux\",\"prixVente\":12.5,\"noteRvf\":16.5}"));
        ++round;
        list.Setup(wines);
        // Lays the rows out at once, inside the iteration; without it the pass would end with the
        // layout still to be done by a later frame.
        stage.runtime.Service<Engine::UiSystem>().UpdateNow();
    }
}
BENCHMARK(BM_FillTwentyRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
