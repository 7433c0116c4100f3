/*
 * Builds a ring-shaped loading indicator and switches it on and off with a screen. Build places
 * the ring, leaves it inactive and registers a listener on the screen; the listener's display and
 * hide callbacks then toggle the ring's active state. The ring's picture is drawn in code once and
 * shared by the loaders.
 */
#include "app/scenes/LoaderView.h"

#include "app/gui/Screen/Interface/IScreen.h"

#include "app/gui/Components/Loader/Custom/CircleLoader.h"
#include "app/scenes/Theme.h"
#include "app/scenes/Widgets.h"
#include "engine/image/ShapeCanvas.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Image.h"

#include <memory>

namespace AppScenes {

namespace {

constexpr int Side = 128;
constexpr float Thickness = 12;

std::shared_ptr<Engine::Sprite> Ring() {
    static const auto sprite = [] {
        Engine::ShapeCanvas canvas(Side, Side);
        constexpr float half = Side / 2.0f;
        // With a side of 128, half is 64 and the radius is 64 - 6 - 1 = 57. Taken as the middle of
        // a stroke 12 thick, that spans 51 to 63 and leaves one pixel free at the texture's edge.
        canvas.Fill(Engine::ShapeCanvas::Ring({half, half}, half - Thickness / 2 - 1, Thickness),
                    Engine::Color::White());
        return Engine::Sprite::FromTexture(
            Engine::Texture::Create("LoaderRing", Side, Side, canvas.Rgba8(Engine::Color::White())));
    }();
    return sprite;
}

} // namespace

LoaderView& LoaderView::Build(Engine::SceneObject& parent, float top,
                              Gui::Screen::Interface::IScreen& screen) {
    constexpr float side = Theme::Space(18);
    Engine::SceneObject& o = Widgets::Box(parent, "Loader", top, side, side);
    auto& image = o.AddComponent<Engine::Image>();
    image.SetSprite(Ring());
    image.SetRaycastTarget(false);
    // Turning about its centre.
    Engine::RectTransform::Of(o)->SetPivot({0.5f, 0.5f});
    // The position now refers to the ring's centre, hence the extra half side; with -top alone the
    // ring would sit half its height too high.
    Engine::RectTransform::Of(o)->SetAnchoredPosition({0, -(top + side / 2)});
    auto& loader = o.AddComponent<Gui::Components::Loader::Custom::CircleLoader>();
    loader.loaderColor = Theme::Gold;
    loader.playOnCreation = true;
    // Screens start hidden; the ring comes to life when its screen is shown.
    o.SetActive(false);

    // The listener sits on the parent, not on the ring, so it isn't part of the object it
    // deactivates.
    auto& view = parent.AddComponent<LoaderView>();
    view._ring = &o;
    screen.AddScreenListener(view);
    return view;
}

void LoaderView::OnDisplay(Gui::Screen::Interface::IScreen&) {
    // The reference is weak, so a ring that has already been destroyed is skipped.
    if (Engine::SceneObject* ring = _ring.Get()) ring->SetActive(true);
}

void LoaderView::OnHide(Gui::Screen::Interface::IScreen&) {
    // A hidden loader would keep its tweens running.
    if (Engine::SceneObject* ring = _ring.Get()) ring->SetActive(false);
}

} // namespace AppScenes
