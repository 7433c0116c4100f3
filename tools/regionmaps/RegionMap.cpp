/*
 * Draws a square RGBA map of France for one entry of a fixed region table, from coordinates
 * written in the code alone. Draw sends the coast and the region centres through the same Project,
 * so they line up at whatever side length is asked for, and it scales borders and marks by the
 * pixels per degree, side / Span. Shapes are painted in order, later ones over earlier ones:
 * shadow, land, border, region ellipses, gold mark. The outline and the table are built on first
 * use and shared by later calls.
 */
#include "tools/regionmaps/RegionMap.h"

#include "engine/image/ShapeCanvas.h"
#include "engine/render/HexColor.h"

#include <cmath>

namespace Tools::RegionMaps {

namespace {

using Engine::ShapeCanvas;
using Engine::Vector2;
using Engine::Render::HexColor;

// The coast and borders of mainland France, clockwise from Dunkirk, in degrees (longitude, latitude).
const std::vector<Vector2>& Outline() {
    static const std::vector<Vector2> points = {
        {2.4f, 51.05f}, {3.6f, 50.5f},   {4.2f, 49.95f},  {5.0f, 49.8f},  {6.1f, 49.45f},   {7.0f, 49.1f},
        {8.2f, 48.95f}, {7.6f, 47.6f},   {6.9f, 47.4f},   {6.0f, 46.5f},  {6.8f, 45.9f},    {7.0f, 45.1f},
        {6.9f, 44.4f},  {7.6f, 43.8f},   {6.6f, 43.1f},   {5.4f, 43.2f},  {4.6f, 43.4f},    {3.5f, 43.3f},
        {3.1f, 42.5f},  {1.8f, 42.4f},   {0.7f, 42.8f},   {-0.5f, 42.8f}, {-1.8f, 43.35f},  {-1.45f, 43.6f},
        {-1.2f, 44.6f}, {-1.25f, 45.7f}, {-2.2f, 47.1f},  {-2.9f, 47.5f}, {-4.4f, 47.8f},   {-4.8f, 48.4f},
        {-3.6f, 48.8f}, {-2.0f, 48.65f}, {-1.55f, 48.7f}, {-1.9f, 49.7f}, {-1.25f, 49.65f}, {-0.2f, 49.3f},
        {0.2f, 49.6f},  {1.4f, 50.1f},   {1.6f, 50.9f}};
    return points;
}

// With a side of 512 a degree of latitude takes 512 / 9.6 = 53.3 pixels, so the outline's
// latitudes 51.05 to 42.4 land on rows 34 to 496, inside the picture. Moving an edge or the span
// shifts everything drawn.
constexpr float West = -5.3f, North = 51.5f, Span = 9.6f;

// Degrees to pixels: a degree of longitude is shorter than one of latitude at these latitudes.
Vector2 Project(Vector2 degrees, int side) {
    const float scale = static_cast<float>(side) / Span;
    // One factor, about 0.69, serves the whole map: at 512 pixels a degree of longitude takes 36.7
    // pixels against 53.3 for latitude.
    const float squeeze = std::cos(46.5f * 3.14159265f / 180);
    return {(degrees.x - West) * scale * squeeze + static_cast<float>(side) * 0.03f,
            (North - degrees.y) * scale + static_cast<float>(side) * 0.02f};
}

} // namespace

const std::vector<Region>& RegionMap::Regions() {
    static const std::vector<Region> regions = {
        {"Bordeaux", "bordeaux.png", -0.45f, 44.9f, 1.3f, 1.1f},
        {"Bourgogne", "bourgogne.png", 4.6f, 47.2f, 1.2f, 1.6f},
        {"Vallée du Rhône", "vallee-du-rhone.png", 4.85f, 44.6f, 0.9f, 1.9f},
        {"Val de Loire", "val-de-loire.png", 0.3f, 47.3f, 4.2f, 0.8f},
        {"Alsace", "alsace.png", 7.35f, 48.3f, 0.5f, 1.3f},
        {"Languedoc-Roussillon", "languedoc-roussillon.png", 3.2f, 43.35f, 2.0f, 0.9f},
        {"Provence", "provence.png", 6.0f, 43.55f, 1.6f, 0.7f},
        {"Sud-Ouest", "sud-ouest.png", 0.9f, 43.9f, 2.0f, 1.2f},
        {"Beaujolais", "beaujolais.png", 4.6f, 46.1f, 0.5f, 0.7f},
        {"Champagne", "champagne.png", 4.1f, 49.0f, 1.3f, 1.0f},
    };
    return regions;
}

std::vector<unsigned char> RegionMap::Draw(const Region& region, int side) {
    ShapeCanvas canvas(side, side);
    std::vector<Vector2> outline;
    for (Vector2 point : Outline()) outline.push_back(Project(point, side));
    const float unit = static_cast<float>(side) / Span;
    // A soft shadow under the land, the land in cream, its border in the divider colour.
    std::vector<Vector2> shadow;
    for (Vector2 p : outline) shadow.push_back({p.x + unit * 0.08f, p.y + unit * 0.12f});
    canvas.Fill(ShapeCanvas::Polygon(shadow), HexColor(0xE6DED3));
    canvas.Fill(ShapeCanvas::Polygon(outline), HexColor(0xFFFFFF));
    // The modulo joins the last point back to the first, which closes the border.
    for (std::size_t i = 0; i < outline.size(); ++i)
        canvas.Fill(ShapeCanvas::Line(outline[i], outline[(i + 1) % outline.size()], unit * 0.06f),
                    HexColor(0xB9AEA2));
    const Vector2 corsica = Project({9.1f, 42.15f}, side);
    canvas.Fill(ShapeCanvas::Ellipse(corsica, unit * 0.25f, unit * 0.55f), HexColor(0xFFFFFF));
    // Every region of the catalogue faintly, this one in burgundy.
    for (const Region& other : Regions()) {
        const Vector2 centre = Project({other.longitude, other.latitude}, side);
        // Half the extent gives a radius, and 0.69 repeats Project's squeeze, so the two must
        // change together. Alsace at 512 pixels gets radii of about 9 by 35.
        const float rx = other.width * unit * 0.5f * 0.69f, ry = other.height * unit * 0.5f;
        // The choice goes by address, not by name: `region` has to be an element of Regions()
        // itself, as a copy would be painted faint like the others.
        canvas.Fill(ShapeCanvas::Ellipse(centre, rx, ry),
                    &other == &region ? HexColor(0x6D1A36) : HexColor(0xEFE6DA));
    }
    // The mark comes after the loop so that the ellipse of a region later in the table cannot
    // cover it.
    const Vector2 heart = Project({region.longitude, region.latitude}, side);
    canvas.Fill(ShapeCanvas::Circle(heart, unit * 0.16f), HexColor(0xC9A227));
    canvas.Fill(ShapeCanvas::Ring(heart, unit * 0.16f, unit * 0.05f), HexColor(0xFAF6F0));
    const std::vector<std::uint8_t> rgba = canvas.Rgba8(HexColor(0xFFFFFF));
    return {rgba.begin(), rgba.end()};
}

} // namespace Tools::RegionMaps
