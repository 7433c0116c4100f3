/*
 * Rasterises shapes given as signed-distance functions into a float buffer. The factories return
 * closures that hold copies of their parameters; Fill and FillUnion turn distance into coverage,
 * and Paint blends it over what is already there, so the order of calls decides what lies on top.
 * Colours stay premultiplied until Rgba8 divides the alpha out again.
 */
#include "engine/image/ShapeCanvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// Coverage of a pixel whose centre is `distance` outside a shape's edge (negative inside).
float Edge(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // This is the squared length: dividing the dot product by it gives the position along the
    // segment, 0 at a and 1 at b. Clamping makes the ends round, and a segment of no length counts
    // as the point a.
    const float length = dx * dx + dy * dy;
    const float t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

ShapeCanvas::Shape ShapeCanvas::Circle(Vector2 c, float radius) {
    return [=](Vector2 p) { return std::hypot(p.x - c.x, p.y - c.y) - radius; };
}

ShapeCanvas::Shape ShapeCanvas::Ring(Vector2 c, float radius, float thickness) {
    return [=](Vector2 p) { return std::abs(std::hypot(p.x - c.x, p.y - c.y) - radius) - thickness / 2; };
}

ShapeCanvas::Shape ShapeCanvas::Ellipse(Vector2 c, float rx, float ry) {
    const float r = std::min(rx, ry);
    return [=](Vector2 p) {
        const float nx = (p.x - c.x) / rx, ny = (p.y - c.y) / ry;
        // Exact along the shorter axis only: with rx 20 and ry 10, a point 10 beyond the right end
        // gives (1.5 - 1) * 10 = 5.
        return (std::sqrt(nx * nx + ny * ny) - 1) * r;
    };
}

ShapeCanvas::Shape ShapeCanvas::RoundedRect(Vector2 a, Vector2 b, float radius) {
    const Vector2 c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Half the size of an inner box, shrunk by the radius on each side; taking the radius off the
    // distance at the end grows it back with round corners. For (0, 0) to (20, 10) and radius 2
    // these are 8 and 3, and the centre gives -3 - 2 = -5.
    const float hx = (b.x - a.x) / 2 - radius, hy = (b.y - a.y) / 2 - radius;
    return [=](Vector2 p) {
        const float qx = std::abs(p.x - c.x) - hx, qy = std::abs(p.y - c.y) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

ShapeCanvas::Shape ShapeCanvas::Line(Vector2 a, Vector2 b, float thickness) {
    return [=](Vector2 p) { return SegmentDistance(p, a, b) - thickness / 2; };
}

ShapeCanvas::Shape ShapeCanvas::Polygon(std::vector<Vector2> points) {
    return [points = std::move(points)](Vector2 p) {
        // Far from everything, so an empty polygon covers no pixel.
        if (points.empty()) return 1e9f;
        bool inside = false;
        float nearest = 1e9f;
        // j trails i and starts at the last point, so the closing edge is included.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Vector2 a = points[i], b = points[j];
            // Flips for each edge crossed by a ray going right. The first test skips horizontal
            // edges, so the division is never by zero, and counts a corner shared by two edges
            // consistently.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        return inside ? -nearest : nearest;
    };
}

// Negative sizes become 0, giving an empty canvas. The buffer's size relies on _width and _height
// being declared before _rgba.
ShapeCanvas::ShapeCanvas(int width, int height)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _rgba(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4, 0.0f) {}

template <class F> void ShapeCanvas::Paint(Color color, F coverage) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const float a =
                coverage(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}) * color.a;
            if (a <= 0) continue;
            float* px = &_rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + x) * 4];
            // Premultiplied "over" blending: half-covered opaque white on an empty pixel stores
            // 0.5 in all four channels.
            px[0] = color.r * a + px[0] * (1 - a);
            px[1] = color.g * a + px[1] * (1 - a);
            px[2] = color.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

void ShapeCanvas::Fill(const Shape& shape, Color color) {
    Paint(color, [&](Vector2 p) { return Edge(shape(p)); });
}

// Blends each pixel once. Two separate fills at alpha 0.5 would reach 0.75 where they overlap;
// here it stays 0.5. An empty list paints nothing.
void ShapeCanvas::FillUnion(const std::vector<Shape>& shapes, Color color) {
    Paint(color, [&](Vector2 p) {
        float nearest = 1e9f;
        for (const Shape& shape : shapes) nearest = std::min(nearest, shape(p));
        return Edge(nearest);
    });
}

std::vector<std::uint8_t> ShapeCanvas::Rgba8(Color clearInk) const {
    const float ink[3] = {clearInk.r, clearInk.g, clearInk.b};
    std::vector<std::uint8_t> bytes(_rgba.size());
    for (std::size_t i = 0; i < _rgba.size(); i += 4) {
        const float a = _rgba[i + 3];
        // Divides the alpha out: 0.5 stored at alpha 0.5 becomes 1, written as 255. Without alpha
        // there is nothing to divide, so the ink is used.
        for (std::size_t k = 0; k < 3; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(
                std::lround(std::clamp(a > 0 ? _rgba[i + k] / a : ink[k], 0.0f, 1.0f) * 255));
        bytes[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return bytes;
}

} // namespace Engine
