#pragma once
#include "engine/ui/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tools::Pictos {

struct Point {
    float x, y;
};

// An RGBA picture on which anti-aliased shapes are painted over one another, in pixel coordinates from
// the top-left corner.
class PictoCanvas {
public:
    PictoCanvas(int width, int height);

    void Circle(Point centre, float radius, Engine::Color color);
    void Ring(Point centre, float radius, float thickness, Engine::Color color);
    void Ellipse(Point centre, float rx, float ry, Engine::Color color);
    void RoundedRect(Point topLeft, Point bottomRight, float radius, Engine::Color color);
    // A segment with round ends.
    void Line(Point a, Point b, float thickness, Engine::Color color);
    // A convex or concave polygon, filled by the even-odd rule.
    void Polygon(const std::vector<Point>& points, Engine::Color color);

    // False when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    // Paints every pixel with the coverage `coverage(x, y)` gives at its centre.
    template <class F> void Paint(Engine::Color color, F coverage);

    int _width, _height;
    std::vector<float> _rgba; // premultiplied
};

} // namespace Tools::Pictos
