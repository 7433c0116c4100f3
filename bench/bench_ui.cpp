// The UI's share of a frame on a list screen: a recycled list of 800 wine items (about 12 on screen,
// 10 children each) scrolled by a dragging pointer, with the layout and pointer phases; and refilling a
// pooled list of 50 such items with an immediate layout rebuild.
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/ScrollCellReceiver.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Engine::Axis;
using Engine::RectTransform;
using Engine::SceneObject;

// The new object belongs to the parent and is returned so that callers can chain AddComponent on
// it.
SceneObject& Box(SceneObject& parent, const std::string& name, Engine::Vector2 size) {
    SceneObject& object = RectTransform::CreateObject(name, &parent);
    RectTransform::Of(object)->SetSizeDelta(size);
    return object;
}

// A wine item: background, picture, name, region, price, stock, and heart, cart, plus and minus buttons.
void BuildItem(SceneObject& root) {
    RectTransform::Of(root)->SetSizeDelta({1080, 160});
    root.AddComponent<Engine::Image>();
    root.AddComponent<Engine::Button>();
    auto& row = root.AddComponent<Engine::HorizontalLayoutGroup>();
    row.SetSpacing(8);
    row.SetPadding({16, 16, 8, 8});
    // On the vertical axis the row sets its children's heights and stretches them to fill it, so
    // the heights given to the boxes below are only starting values. No such setting is made here
    // for the widths.
    row.SetControlChildSize(Axis::Vertical, true);
    row.SetForceExpandChild(Axis::Vertical, true);
    Box(root, "Picture", {120, 140}).AddComponent<Engine::Image>();
    for (const char* name : {"Name", "Region", "Price", "Stock"}) {
        auto& text = Box(root, name, {180, 40}).AddComponent<Engine::Text>();
        text.SetText(name);
        text.SetFontSize(28);
    }
    // "Count" is built like the buttons, with an image and a button of its own. With the picture
    // and the four texts this makes 1 + 4 + 5 = 10 children.
    for (const char* name : {"Heart", "Cart", "Plus", "Minus", "Count"}) {
        SceneObject& button = Box(root, name, {60, 60});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>();
    }
}

long g_binds = 0;

// Fills a row for the item index the list hands it. The children are looked up by name on every
// bind, so "Name" and "Price" must match the names in BuildItem, and the lookup is part of the
// measured cost.
struct WineCell : Engine::Component, Engine::ScrollCellReceiver {
    void ScrollCellIndex(int index) override {
        ++g_binds;
        GetSceneObject().Find("Name")->GetComponent<Engine::Text>()->SetText("Château n°" +
                                                                             std::to_string(index));
        // Prices run from 5,90 to 94,90 and then start over: index 799 gives 799 % 90 + 5 = 84,
        // shown as "84,90 €".
        GetSceneObject().Find("Price")->GetComponent<Engine::Text>()->SetText(std::to_string(index % 90 + 5) +
                                                                              ",90 €");
    }
};

// The canvas and header shared by both list benchmarks; each adds its own list under the canvas
// returned.
SceneObject& Screen(Engine::Scene& scene) {
    SceneObject& canvas = scene.CreateObject("ListScreen", std::make_unique<RectTransform>());
    canvas.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    SceneObject& header = Box(canvas, "Header", {1080, 200});
    header.AddComponent<Engine::Image>();
    Box(header, "Title", {600, 80}).AddComponent<Engine::Text>().SetText("Résultats");
    return canvas;
}

void BM_FrameWithRecycledList(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Bench");
    SceneObject& canvas = Screen(scene);
    SceneObject& viewport = Box(canvas, "List", {1080, 1200});
    viewport.AddComponent<Engine::Image>();
    viewport.AddComponent<Engine::Mask>();
    SceneObject& content = RectTransform::CreateObject("Content", &viewport);
    auto& list = viewport.AddComponent<Engine::RecyclingScrollView>();
    list.SetContent(RectTransform::Of(content));
    // A viewport 1200 high holds 12 cells of 100.
    list.SetCellHeight(100);
    // The second function supplies the root's transform. It has to be a RectTransform, since
    // BuildItem sets the root's size through RectTransform::Of.
    list.SetCellTemplate(Engine::Template(
        "WineItem",
        [](SceneObject& root) {
            BuildItem(root);
            root.AddComponent<WineCell>();
        },
        [] { return std::make_unique<RectTransform>(); }));
    list.SetTotalCount(800);
    // Comes last: the content, cell height, template and count it fills from are all set above.
    list.RefillCells();
    runtime.StepFrames(3);

    auto& router = Engine::PointerRouter::Current();
    const Engine::Vector2 centre = RectTransform::Of(viewport)->GetWorldRect().Center();
    // The pointer goes down once and is held through the whole loop, so each move continues one
    // long drag.
    router.PointerDown(0, centre);
    runtime.Step(1.0 / 60);
    float offset = 0, direction = 1;
    // Cleared here so the binds of the first fill do not count as scrolling.
    g_binds = 0;
    for (auto _ : state) {
        offset += direction * 37;
        // The drag swings to and fro. From 0, steps of 37 reach 518 on the 14th frame, the
        // direction flips, and the next frame is back at 481; the other end turns at -518. One
        // step always brings the offset back inside the limits, so it cannot flip twice in a row.
        if (offset > 500 || offset < -500) direction = -direction;
        router.PointerMove(0, {centre.x, centre.y + offset});
        runtime.Step(1.0 / 60);
    }
    router.PointerUp(0, centre);
    state.counters["cells"] = double(list.GetCellCount());
    // Rows newly bound per frame: the scrolling does recycle cells.
    state.counters["binds/frame"] = double(g_binds) / double(state.iterations());
}
BENCHMARK(BM_FrameWithRecycledList)->Unit(benchmark::kMicrosecond);

void BM_RebuildPooledList(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Scene& scene = runtime.GetScenes().CreateScene("Bench");
    SceneObject& canvas = Screen(scene);
    // The height starts at 0 because the fitter below sets it from the rows.
    SceneObject& content = Box(canvas, "Favourites", {1080, 0});
    auto& column = content.AddComponent<Engine::VerticalLayoutGroup>();
    column.SetSpacing(12);
    column.SetControlChildSize(Axis::Horizontal, true);
    content.AddComponent<Engine::ContentSizeFitter>().SetFit(Axis::Vertical,
                                                             Engine::ContentSizeFitter::Fit::Preferred);
    // Borrowed pointers: the items live under content in the scene, and the pool only remembers
    // them for reuse.
    std::vector<SceneObject*> pool;
    for (int i = 0; i < 50; ++i) {
        SceneObject& item = RectTransform::CreateObject("Item", &content);
        BuildItem(item);
        pool.push_back(&item);
    }
    runtime.StepFrames(2);
    int generation = 0;
    for (auto _ : state) {
        // Refill as a pooled list does: release every item, then take and fill the ones needed.
        for (SceneObject* item : pool) item->SetActive(false);
        ++generation;
        for (std::size_t i = 0; i < pool.size(); ++i) {
            pool[i]->SetActive(true);
            // Adding the generation changes every row's text each round: the first round writes
            // "Vin 1" to "Vin 50", the second "Vin 2" to "Vin 51". Unchanged texts could let the
            // layout skip work.
            pool[i]->Find("Name")->GetComponent<Engine::Text>()->SetText("Vin " +
                                                                         std::to_string(generation + int(i)));
        }
        // Forces the layout within the iteration, as no frame is stepped in this loop to do it.
        Engine::LayoutUpdater::RebuildNow(*RectTransform::Of(content));
    }
    // Read after the last rebuild; it covers 50 rows and the 49 gaps of 12 between them, so a
    // height near 0 would show that the layout did not run.
    state.counters["height"] = RectTransform::Of(content)->GetSize().y;
}
BENCHMARK(BM_RebuildPooledList)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
