#pragma once
// What the drawing benchmarks share: the app's frame (header, content area, tab bar) drawn off-screen at a
// phone's size, with wine cards placed in it, and the pixels each program means to fill.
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
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <ctime>
#include <memory>
#include <vector>

namespace BenchSupport {

// The calling thread's CPU time: the main thread's share of a frame, the rasteriser's own threads aside.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using AppScenes::Theme;

// A picture of `size` x `size` pixels, different for every seed.
inline std::shared_ptr<Engine::Texture> Picture(int seed, int size = 256) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * size + x) * 4;
            p[0] = static_cast<std::uint8_t>(x), p[1] = static_cast<std::uint8_t>(y),
            p[2] = static_cast<std::uint8_t>(seed * 40), p[3] = 255;
        }
    return Engine::Texture::Create("picture", size, size, std::move(rgba));
}

inline Engine::SceneObject& Place(const char* name, Engine::SceneObject& parent, float left, float top,
                                  float width, float height) {
    Engine::SceneObject& o = Engine::RectTransform::CreateObject(name, &parent);
    auto& r = *Engine::RectTransform::Of(o);
    r.SetInsetAndSizeFromParentEdge(Engine::RectEdge::Left, left, width);
    r.SetInsetAndSizeFromParentEdge(Engine::RectEdge::Top, top, height);
    return o;
}

inline Engine::Text& Label(Engine::SceneObject& parent, const char* text, float left, float top, float width,
                           float height, float size, Engine::Color color,
                           unsigned style = Engine::Text::Normal) {
    Engine::Text& t = Place("Label", parent, left, top, width, height).AddComponent<Engine::Text>();
    t.SetText(text);
    t.SetFontSize(size);
    t.SetColor(color);
    t.SetStyle(style);
    t.SetVerticalOverflow(Engine::Text::Overflow::Ellipsis);
    return t;
}

// The height of a wine card and the gap under it, and the side of its picture's box, in reference pixels.
constexpr float CardHeight = 240, CardStep = 264, CardPicture = 208;

// A wine card 1016 wide, a row of a list: picture, name, three lines of notes, price and stock.
inline Engine::SceneObject& Card(Engine::SceneObject& parent, float top,
                                 std::shared_ptr<Engine::Texture> picture) {
    Engine::SceneObject& card = Place("Card", parent, 32, top, 1016, CardHeight);
    card.AddComponent<Engine::ListCell>();
    card.AddComponent<Engine::Image>().SetColor(Theme::Card.fill);
    auto& shape = card.AddComponent<Engine::ImageShape>();
    shape.SetCornerRadius(Theme::Card.radius);
    shape.SetShadow(Theme::Card.shadow, Theme::Card.shadowBlur, Theme::Card.shadowOffset);
    auto& image = Place("Picture", card, 16, 16, CardPicture, CardPicture).AddComponent<Engine::Image>();
    image.SetSprite(Engine::Sprite::FromTexture(std::move(picture)));
    image.SetPreserveAspect(true);
    Label(card, "Château de la Colline — Grand Vin <b>2018</b>", 248, 16, 752, 56, Theme::HeadingSize,
          Theme::Charcoal, Engine::Text::Bold);
    Label(card,
          "Robe grenat profond, nez de fruits noirs et d’épices douces. Bouche ample, tanins soyeux, "
          "finale longue sur la réglisse. À servir à 17 °C avec une viande rouge ou un fromage affiné.",
          248, 76, 752, 112, Theme::CaptionSize, Theme::Muted);
    Label(card, "24,90 €", 248, 188, 300, 44, Theme::BodySize, Theme::Burgundy, Engine::Text::Bold);
    Label(card, "<color=#2E7D32>En stock</color>", 700, 188, 300, 44, Theme::CaptionSize, Theme::Charcoal);
    return card;
}

// Pixels of a card's own fills (card and picture), at the reference size; its shadow and text add a little.
constexpr double CardPixels = 1016.0 * CardHeight + double(CardPicture) * CardPicture;
// The header and the tab bar.
constexpr double FramePixels = 2.0 * Theme::ReferenceWidth * Theme::HeaderHeight;

// An off-screen context, a runtime and its renderer at the reference size, with the app's frame alone: the
// start-up screens of the whole main scene would cover what is measured.
struct Stage {
    std::unique_ptr<Engine::Render::OffscreenContext> context = Engine::Render::OffscreenContext::Create(
        static_cast<int>(Theme::ReferenceWidth), static_cast<int>(Theme::ReferenceHeight));
    Engine::Runtime runtime;
    std::unique_ptr<Engine::Render::Renderer> renderer;
    Engine::SceneObject* content = nullptr;

    Stage() {
        if (!context) return;
        Theme::RegisterFonts(runtime.Service<Engine::Render::FontLibrary>(), ZEV21_FONT_FOLDER);
        runtime.Service<Engine::UiSystem>().SetScreenSize({Theme::ReferenceWidth, Theme::ReferenceHeight});
        renderer = std::make_unique<Engine::Render::Renderer>(runtime, *context);
        renderer->SetClearColor(Theme::Cream);
        Engine::Scene& scene = runtime.GetScenes().CreateScene(AppScenes::MainScene::Name);
        content = AppScenes::MainScene::BuildFrame(scene).Find("Content");
    }
    double PixelsFilled() const { return renderer->GetPainter().PixelsFilled(); }
};

} // namespace BenchSupport
