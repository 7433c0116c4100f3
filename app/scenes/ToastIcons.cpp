/*
 * Draws the four toast icons from short lists of strokes inside a common ring. Each public method
 * passes its strokes to `Draw` once, on its first call, and afterwards returns the sprite kept in
 * its static. The pictures are white so that they read on the coloured toasts.
 */
#include "app/scenes/ToastIcons.h"

#include "engine/image/ShapeCanvas.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace AppScenes {

namespace {

constexpr float Side = 96;
// Half the width of a line: ring and strokes are drawn at twice this, 9 pixels.
constexpr float Stroke = 4.5f;

struct Segment {
    float x0, y0, x1, y1;
};

// A ring and round-capped strokes in unit coordinates (0..1, y downwards), drawn as one shape so the strokes'
// joints are as smooth as their edges, in white.
std::shared_ptr<Engine::Sprite> Draw(const std::string& name, std::initializer_list<Segment> strokes) {
    constexpr int side = static_cast<int>(Side);
    constexpr Engine::Vector2 centre{Side / 2, Side / 2};
    Engine::ShapeCanvas canvas(side, side);
    // The ring's radius is 48 - 4.5 - 1 = 42.5; half its width more brings the outer edge to 47,
    // leaving one pixel for smoothing inside the picture.
    std::vector<Engine::ShapeCanvas::Shape> shapes{
        Engine::ShapeCanvas::Ring(centre, Side / 2 - Stroke - 1, 2 * Stroke)};
    for (const Segment& s : strokes)
        shapes.push_back(
            Engine::ShapeCanvas::Line({s.x0 * Side, s.y0 * Side}, {s.x1 * Side, s.y1 * Side}, 2 * Stroke));
    canvas.FillUnion(shapes, Engine::Color::White());
    return Engine::Sprite::FromTexture(
        Engine::Texture::Create(name, side, side, canvas.Rgba8(Engine::Color::White())));
}

} // namespace

std::shared_ptr<Engine::Sprite> ToastIcons::Success() {
    // Both strokes share the point (0.44, 0.66), the check's corner, so they join without a gap.
    static const auto sprite =
        Draw("ToastSuccess", {{0.3f, 0.52f, 0.44f, 0.66f}, {0.44f, 0.66f, 0.71f, 0.37f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Error() {
    static const auto sprite =
        Draw("ToastError", {{0.35f, 0.35f, 0.65f, 0.65f}, {0.65f, 0.35f, 0.35f, 0.65f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Warning() {
    // The second stroke has no length: its round caps alone make the dot of the exclamation mark.
    static const auto sprite = Draw("ToastWarning", {{0.5f, 0.27f, 0.5f, 0.57f}, {0.5f, 0.72f, 0.5f, 0.72f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Info() {
    // Here the dot comes first, above the stem.
    static const auto sprite = Draw("ToastInfo", {{0.5f, 0.28f, 0.5f, 0.28f}, {0.5f, 0.43f, 0.5f, 0.73f}});
    return sprite;
}

} // namespace AppScenes
