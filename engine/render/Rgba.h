#pragma once
#include <cstdint>

namespace Engine::Render {

// A colour with straight (not premultiplied) alpha, each channel in 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Rgba FromHex(std::uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }
    constexpr Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Rgba operator*(const Rgba& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Rgba&) const = default;
};

} // namespace Engine::Render
