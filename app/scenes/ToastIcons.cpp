#include "app/scenes/ToastIcons.h"

#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace AppScenes {

namespace {

constexpr int Side = 96;
constexpr float Stroke = 4.5f;

struct Segment {
    float x0, y0, x1, y1;
};

float DistanceToSegment(float px, float py, const Segment& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float lengthSquared = dx * dx + dy * dy;
    const float t = lengthSquared > 0 ? std::clamp(((px - s.x0) * dx + (py - s.y0) * dy) / lengthSquared, 0.0f, 1.0f) : 0;
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

// A ring and round-capped strokes in unit coordinates (0..1, y downwards), anti-aliased over one pixel.
std::shared_ptr<Engine::Sprite> Draw(const std::string& name, std::initializer_list<Segment> strokes) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(Side) * Side * 4, 255);
    const float centre = Side / 2.0f, radius = Side / 2.0f - Stroke - 1;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float d = std::abs(std::hypot(px - centre, py - centre) - radius);
            for (const Segment& s : strokes)
                d = std::min(d, DistanceToSegment(px, py, {s.x0 * Side, s.y0 * Side, s.x1 * Side, s.y1 * Side}));
            const float coverage = std::clamp(Stroke + 0.5f - d, 0.0f, 1.0f);
            rgba[(static_cast<std::size_t>(y) * Side + x) * 4 + 3] = static_cast<std::uint8_t>(coverage * 255 + 0.5f);
        }
    }
    return Engine::Sprite::FromTexture(Engine::Texture::Create(name, Side, Side, std::move(rgba)));
}

} // namespace

std::shared_ptr<Engine::Sprite> ToastIcons::Success() {
    static const auto sprite = Draw("ToastSuccess", {{0.3f, 0.52f, 0.44f, 0.66f}, {0.44f, 0.66f, 0.71f, 0.37f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Error() {
    static const auto sprite = Draw("ToastError", {{0.35f, 0.35f, 0.65f, 0.65f}, {0.65f, 0.35f, 0.35f, 0.65f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Warning() {
    static const auto sprite = Draw("ToastWarning", {{0.5f, 0.27f, 0.5f, 0.57f}, {0.5f, 0.72f, 0.5f, 0.72f}});
    return sprite;
}

std::shared_ptr<Engine::Sprite> ToastIcons::Info() {
    static const auto sprite = Draw("ToastInfo", {{0.5f, 0.28f, 0.5f, 0.28f}, {0.5f, 0.43f, 0.5f, 0.73f}});
    return sprite;
}

} // namespace AppScenes
