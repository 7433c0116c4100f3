#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

// An RGBA picture drawn on the CPU from anti-aliased shapes, in pixel coordinates from the top-left corner.
// A shape is its signed distance from a point (pixels outside its edge, negative inside); a pixel is covered
// by the part of one pixel's width that lies inside, measured at its centre.
class ShapeCanvas {
public:
    using Shape = std::function<float(Vector2)>;

    static Shape Circle(Vector2 centre, float radius);
    static Shape Ring(Vector2 centre, float radius, float thickness);
    // Scaled to the smaller radius, which is close enough for an edge one pixel wide.
    static Shape Ellipse(Vector2 centre, float rx, float ry);
    static Shape RoundedRect(Vector2 topLeft, Vector2 bottomRight, float radius);
    // A segment with round ends.
    static Shape Line(Vector2 a, Vector2 b, float thickness);
    // A convex or concave polygon, filled by the even-odd rule.
    static Shape Polygon(std::vector<Vector2> points);

    ShapeCanvas(int width, int height);

    // Paints the shape over what is there.
    void Fill(const Shape& shape, Color color);
    // Paints the shapes as one: where they overlap, the nearest edge decides, so joints stay as smooth as
    // edges.
    void FillUnion(const std::vector<Shape>& shapes, Color color);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // RGBA8, top row first, not premultiplied. Fully transparent pixels get `clearInk`'s colour: a filtered
    // texture blends it into the edges, so a picture in one ink wants that ink there.
    std::vector<std::uint8_t> Rgba8(Color clearInk = Color::Black()) const;

private:
    template <class F> void Paint(Color color, F coverage);

    int _width, _height;
    std::vector<float> _rgba; // premultiplied
};

} // namespace Engine
