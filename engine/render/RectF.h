/*
 * Float rectangle arithmetic for layout and clipping, usable in constant expressions. Edges are
 * derived from position and size.
 */
#pragma once
#include <algorithm>

namespace Engine::Render {

// An axis-aligned rectangle in pixels, y growing downwards.
struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside: a width of 10 from x = 0 holds 0 but not 10, so of
    // two adjoining rectangles only one claims a shared edge.
    constexpr bool Contains(float px, float py) const {
        return px >= x && py >= y && px < Right() && py < Bottom();
    }
    constexpr bool Contains(const RectF& o) const {
        return o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom();
    }
    // Disjoint rectangles give zero size, not a negative one: 0..10 with 20..30 has r - l = -10,
    // clamped to 0.
    constexpr RectF Intersect(const RectF& o) const {
        float l = std::max(x, o.x), t = std::max(y, o.y);
        float r = std::min(Right(), o.Right()), b = std::min(Bottom(), o.Bottom());
        return {l, t, std::max(0.0f, r - l), std::max(0.0f, b - t)};
    }
    constexpr RectF Inflate(float d) const { return {x - d, y - d, width + 2 * d, height + 2 * d}; }
    // Empty rectangles are not skipped; their position still stretches the result.
    constexpr RectF Union(const RectF& o) const {
        float l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(Right(), o.Right()) - l, std::max(Bottom(), o.Bottom()) - t};
    }
    constexpr bool operator==(const RectF&) const = default;
};

} // namespace Engine::Render
