/*
 * Draws the two rating stars from one list of ten corner points, so the filled star and the
 * outline line up when one is shown over the other. Each picture is made on the first call and
 * kept in a function-local static, so later calls share the same sprite.
 */
#include "app/scenes/StarSprites.h"

#include "engine/image/ShapeCanvas.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace AppScenes {

namespace {

constexpr int Side = 160;
constexpr float Stroke = 9;

// A five-pointed star, point up, inset so an outline drawn on its edges stays inside the picture.
std::vector<Engine::Vector2> StarPoints() {
    // With these sizes the centre is 80, the tips lie 71 from it and the notches about 33.4.
    constexpr float centre = Side / 2.0f, outer = Side / 2.0f - Stroke, inner = outer * 0.47f;
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and turns 36 degrees a
        // step; even steps are tips, odd ones notches.
        const float angle =
            -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
        const float radius = i % 2 ? inner : outer;
        // A star reaches less far below its centre than above it, so it is moved down by 6.75:
        // about 15.8 pixels then stay free both above the top tip and below the lower ones.
        points.push_back(
            {centre + radius * std::cos(angle), centre + 1.5f * Stroke / 2 + radius * std::sin(angle)});
    }
    return points;
}

std::shared_ptr<Engine::Sprite> Make(const std::string& name, const Engine::ShapeCanvas& canvas) {
    return Engine::Sprite::FromTexture(
        Engine::Texture::Create(name, Side, Side, canvas.Rgba8(Engine::Color::White())));
}

} // namespace

std::shared_ptr<Engine::Sprite> StarSprites::Full() {
    static const auto sprite = [] {
        Engine::ShapeCanvas canvas(Side, Side);
        canvas.Fill(Engine::ShapeCanvas::Polygon(StarPoints()), Engine::Color::White());
        return Make("StarFull", canvas);
    }();
    return sprite;
}

std::shared_ptr<Engine::Sprite> StarSprites::Outline() {
    static const auto sprite = [] {
        Engine::ShapeCanvas canvas(Side, Side);
        const auto points = StarPoints();
        std::vector<Engine::ShapeCanvas::Shape> edges;
        // The modulo joins the last point back to the first, closing the outline.
        for (std::size_t i = 0; i < points.size(); ++i)
            edges.push_back(Engine::ShapeCanvas::Line(points[i], points[(i + 1) % points.size()], Stroke));
        canvas.FillUnion(edges, Engine::Color::White());
        return Make("StarOutline", canvas);
    }();
    return sprite;
}

} // namespace AppScenes
