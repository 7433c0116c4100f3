// Frame time of a full-screen page of text and pictures at 1080 x 1920, drawn off-screen (Mesa's software
// rasteriser on a machine without a GPU). Target: 16.7 ms a frame.
#include "app/scenes/MainScene.h"
#include "app/scenes/Theme.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/render/ImageShape.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace Engine;
using AppScenes::Theme;

namespace {

std::shared_ptr<Texture> Picture(int seed) {
    constexpr int size = 256;
    std::vector<std::uint8_t> rgba(size * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = rgba.data() + (y * size + x) * 4;
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y), p[2] = static_cast<std::uint8_t>(seed * 40), p[3] = 255;
        }
    return Texture::Create("picture", size, size, std::move(rgba));
}

SceneObject& Place(const char* name, SceneObject& parent, float left, float top, float width, float height) {
    SceneObject& o = RectTransform::CreateObject(name, &parent);
    auto& r = *RectTransform::Of(o);
    r.SetInsetAndSizeFromParentEdge(RectEdge::Left, left, width);
    r.SetInsetAndSizeFromParentEdge(RectEdge::Top, top, height);
    return o;
}

Text& Label(SceneObject& parent, const char* text, float left, float top, float width, float height, float size,
            Color color, unsigned style = Text::Normal) {
    Text& t = Place("Label", parent, left, top, width, height).AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetStyle(style);
    t.SetVerticalOverflow(Text::Overflow::Ellipsis);
    return t;
}

// Six wine cards filling the content area: picture, name, three lines of notes, price and stock.
void FillPage(Scene& scene) {
    SceneObject& content = *scene.Find("MainCanvas/Content");
    for (int i = 0; i < 6; ++i) {
        SceneObject& card = Place("Card", content, 32, 24 + i * 264.0f, 1016, 240);
        card.AddComponent<Image>().SetColor(Theme::Card.fill);
        auto& shape = card.AddComponent<ImageShape>();
        shape.SetCornerRadius(Theme::Card.radius);
        shape.SetShadow(Theme::Card.shadow, Theme::Card.shadowBlur, Theme::Card.shadowOffset);
        Image& picture = Place("Picture", card, 16, 16, 208, 208).AddComponent<Image>();
        picture.SetSprite(Sprite::FromTexture(Picture(i)));
        Label(card, "Château de la Colline — Grand Vin <b>2018</b>", 248, 16, 752, 56, Theme::HeadingSize,
              Theme::Charcoal, Text::Bold);
        Label(card,
              "Robe grenat profond, nez de fruits noirs et d’épices douces. Bouche ample, tanins soyeux, "
              "finale longue sur la réglisse. À servir à 17 °C avec une viande rouge ou un fromage affiné.",
              248, 76, 752, 112, Theme::CaptionSize, Theme::Muted);
        Label(card, "24,90 €", 248, 188, 300, 44, Theme::BodySize, Theme::Burgundy, Text::Bold);
        Label(card, "<color=#2E7D32>En stock</color>", 700, 188, 300, 44, Theme::CaptionSize, Theme::Charcoal);
    }
}

void BM_FullPageFrame(benchmark::State& state) {
    auto context = Render::OffscreenContext::Create(1080, 1920);
    if (!context) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    Runtime runtime;
    Theme::RegisterFonts(runtime.Service<Render::FontLibrary>(), ZEV21_FONT_FOLDER);
    runtime.Service<UiSystem>().SetScreenSize({1080, 1920});
    Render::Renderer renderer(runtime, *context);
    renderer.SetClearColor(Theme::Cream);
    AppScenes::MainScene::Register();
    Scene* scene = runtime.GetScenes().Load(AppScenes::MainScene::Name);
    FillPage(*scene);
    runtime.StepFrames(3);
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    for (auto _ : state) {
        runtime.Step(1.0 / 60);
        glFinish();
    }
    // For looking at what was measured.
    if (const char* shot = std::getenv("ZEV21_BENCH_SCREENSHOT")) renderer.SaveScreenshot(shot);
    state.counters["draw_calls"] = static_cast<double>(renderer.GetPainter().DrawCalls());
    state.counters["layouts_built"] = static_cast<double>(renderer.Layouts().BuildCount());
}
BENCHMARK(BM_FullPageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The floor under the page's figure: clearing and finishing an empty 1080 x 1920 frame.
void BM_EmptyFrame(benchmark::State& state) {
    auto context = Render::OffscreenContext::Create(1080, 1920);
    if (!context) {
        state.SkipWithError("no off-screen GL context");
        return;
    }
    Runtime runtime;
    Render::Renderer renderer(runtime, *context);
    runtime.GetScenes().CreateScene("Empty");
    runtime.StepFrames(3);
    for (auto _ : state) {
        runtime.Step(1.0 / 60);
        glFinish();
    }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
