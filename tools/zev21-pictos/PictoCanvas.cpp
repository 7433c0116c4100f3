/*
 * Draws shapes by measuring, for each pixel centre, the signed distance to the shape's edge,
 * negative inside. Edge turns that distance into coverage, and Paint blends the colour into a
 * float buffer that holds premultiplied RGBA. The order of calls matters, since a later shape lies
 * over earlier ones. SavePng divides the alpha out again and writes 8-bit channels.
 */
#include "tools/zev21-pictos/PictoCanvas.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

namespace Tools::Pictos {

namespace {

// Coverage of a pixel whose centre is `distance` outside a shape's edge (negative inside).
float Edge(float distance) {
    // A centre right on the edge gets 0.5, one half a pixel inside gets 1 and one half a pixel
    // outside gets 0, so the soft border is one pixel wide.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float SegmentDistance(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = dx * dx + dy * dy;
    // `length` is the squared length, so t is the position along the segment, 0 at a and 1 at b.
    // Clamping it makes distances past an end count from that end, which rounds it. When a equals
    // b, t stays 0 and the segment acts as a point.
    const float t =
        length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

PictoCanvas::PictoCanvas(int width, int height)
    : _width(width), _height(height), _rgba(static_cast<std::size_t>(width * height * 4), 0.0f) {}

template <class F> void PictoCanvas::Paint(Engine::Color color, F coverage) {
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) {
            const float a = coverage(Point{x + 0.5f, y + 0.5f}) * color.a;
            if (a <= 0) continue;
            float* px = &_rgba[static_cast<std::size_t>((y * _width + x) * 4)];
            // Source-over blending: white at a = 0.5 on an empty pixel stores 0.5 in all four
            // channels, and a second such coat gives 0.5 + 0.5 * 0.5 = 0.75.
            px[0] = color.r * a + px[0] * (1 - a);
            px[1] = color.g * a + px[1] * (1 - a);
            px[2] = color.b * a + px[2] * (1 - a);
            px[3] = a + px[3] * (1 - a);
        }
}

void PictoCanvas::Circle(Point c, float radius, Engine::Color color) {
    Paint(color, [&](Point p) { return Edge(std::hypot(p.x - c.x, p.y - c.y) - radius); });
}

void PictoCanvas::Ring(Point c, float radius, float thickness, Engine::Color color) {
    // The band is centred on the radius: radius 54 with thickness 3 covers distances 52.5 to 55.5.
    Paint(color,
          [&](Point p) { return Edge(std::abs(std::hypot(p.x - c.x, p.y - c.y) - radius) - thickness / 2); });
}

void PictoCanvas::Ellipse(Point c, float rx, float ry, Engine::Color color) {
    // Scaled to the smaller radius, which is close enough for an edge one pixel wide.
    const float r = std::min(rx, ry);
    Paint(color, [&](Point p) {
        const float nx = (p.x - c.x) / rx, ny = (p.y - c.y) / ry;
        return Edge((std::sqrt(nx * nx + ny * ny) - 1) * r);
    });
}

void PictoCanvas::RoundedRect(Point a, Point b, float radius, Engine::Color color) {
    const Point c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // Half extents of the inner box left after taking the radius off each side. Distance is
    // measured to that box and the radius subtracted again, which rounds the corners.
    const float hx = (b.x - a.x) / 2 - radius, hy = (b.y - a.y) / 2 - radius;
    Paint(color, [&](Point p) {
        const float qx = std::abs(p.x - c.x) - hx, qy = std::abs(p.y - c.y) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return Edge(outside + std::min(std::max(qx, qy), 0.0f) - radius);
    });
}

void PictoCanvas::Line(Point a, Point b, float thickness, Engine::Color color) {
    Paint(color, [&](Point p) { return Edge(SegmentDistance(p, a, b) - thickness / 2); });
}

void PictoCanvas::Polygon(const std::vector<Point>& points, Engine::Color color) {
    Paint(color, [&](Point p) {
        bool inside = false;
        float nearest = 1e9f;
        // j trails i by one and starts at the last point, so the outline closes itself. With no
        // points the loop is skipped, nearest stays huge and nothing is painted.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point a = points[i], b = points[j];
            // Flips for each edge crossed by a ray going right from p. The first test fails for
            // horizontal edges, which keeps the division from meeting zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
            nearest = std::min(nearest, SegmentDistance(p, a, b));
        }
        return Edge(inside ? -nearest : nearest);
    });
}

bool PictoCanvas::SavePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes(_rgba.size());
    for (std::size_t i = 0; i < _rgba.size(); i += 4) {
        const float a = _rgba[i + 3];
        // PNG stores straight alpha, so colour is divided by alpha; a fully transparent pixel
        // becomes black instead of dividing by zero.
        for (std::size_t k = 0; k < 3; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(
                std::lround(std::clamp(a > 0 ? _rgba[i + k] / a : 0.0f, 0.0f, 1.0f) * 255));
        bytes[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return stbi_write_png(path.c_str(), _width, _height, 4, bytes.data(), _width * 4) != 0;
}

} // namespace Tools::Pictos
