// Draws the label, medal and meal pictograms (128 x 128) and the placeholder bottle (256 x 512) in the
// app's palette, one PNG per key: zev21-pictos --out assets/pictos
#include "app/scenes/Theme.h"
#include "engine/image/ShapeCanvas.h"
#include "engine/render/HexColor.h"
#include "engine/render/PngWriter.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>

namespace {

using AppScenes::Theme;
using Engine::Color;
using Engine::ShapeCanvas;
using Engine::Render::HexColor;
using Point = Engine::Vector2;

constexpr int Size = 128;
// Half of Size on both axes. The drawings below use literal coordinates for a 128-pixel square, so
// changing Size alone would leave them at their old scale and place.
constexpr Point Centre{64, 64};
constexpr Color Green = HexColor(0x3C8D2F);
constexpr Color Silver = HexColor(0xB8BCC2);
constexpr Color Bronze = HexColor(0xB0703C);
constexpr Color Blue = HexColor(0x1F4FA0);
constexpr Color Red = HexColor(0xC62828);

// A badge: a filled disc with a thin rim, the ground of every pictogram.
void Badge(ShapeCanvas& c, Color fill, Color rim = Theme::White) {
    // Radius 60 leaves 4 pixels free on each side of the picture. The rim has to follow the disc,
    // which would otherwise cover it.
    c.Fill(ShapeCanvas::Circle(Centre, 60), fill);
    c.Fill(ShapeCanvas::Ring(Centre, 54, 3), rim);
}

// A diamond reaching `size` above and below `at` and 0.6 of it to each side, with a white line
// down the middle. The line runs on past the lower tip as a stalk: for size 32 at y 60 the diamond
// ends at y 92 and the line at 98.4.
void Leaf(ShapeCanvas& c, Point at, float size, Color color) {
    c.Fill(ShapeCanvas::Polygon({{at.x, at.y - size},
                                 {at.x + size * 0.6f, at.y},
                                 {at.x, at.y + size},
                                 {at.x - size * 0.6f, at.y}}),
           color);
    c.Fill(ShapeCanvas::Line({at.x, at.y - size * 0.7f}, {at.x, at.y + size * 1.2f}, 3), Theme::White);
}

void Medal(ShapeCanvas& c, Color metal) {
    // The two ribbon strips lean towards each other and cross from about y 27 down, the darker one
    // on top. They end at y 56, while the disc painted next starts at y 40, so their lower ends
    // are hidden behind the metal.
    c.Fill(ShapeCanvas::Polygon({{40, 6}, {58, 6}, {72, 56}, {54, 56}}), Theme::Burgundy);
    c.Fill(ShapeCanvas::Polygon({{88, 6}, {70, 6}, {56, 56}, {74, 56}}), Theme::BurgundyDark);
    c.Fill(ShapeCanvas::Circle({64, 80}, 40), metal);
    c.Fill(ShapeCanvas::Ring({64, 80}, 30, 3), Theme::White);
    c.Fill(ShapeCanvas::Polygon({{64, 62},
                                 {70, 76},
                                 {84, 78},
                                 {73, 88},
                                 {76, 102},
                                 {64, 95},
                                 {52, 102},
                                 {55, 88},
                                 {44, 78},
                                 {58, 76}}),
           Theme::White);
}

// Ten corners, alternately a tip at r and a notch at 0.45 r, make a five-pointed star. For r = 36
// the notches lie 16.2 from the centre.
void Star(ShapeCanvas& c, Point at, float r, Color color) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at minus 90 degrees, which points up because y grows downwards, and turns 36
        // degrees per corner.
        const float angle = -1.5708f + i * 0.6283f;
        const float radius = i % 2 ? r * 0.45f : r;
        points.push_back({at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)});
    }
    c.Fill(ShapeCanvas::Polygon(points), color);
}

// Two discs form the lobes and a triangle the point below them. With r = 30 at (64, 62) the discs
// have radius 16.5 and centres at x 49 and 79, so they overlap by 3 pixels in the middle, and the
// tip comes down to y 95.
void Heart(ShapeCanvas& c, Point at, float r, Color color) {
    c.Fill(ShapeCanvas::Circle({at.x - r * 0.5f, at.y - r * 0.2f}, r * 0.55f), color);
    c.Fill(ShapeCanvas::Circle({at.x + r * 0.5f, at.y - r * 0.2f}, r * 0.55f), color);
    c.Fill(
        ShapeCanvas::Polygon({{at.x - r * 1.02f, at.y}, {at.x + r * 1.02f, at.y}, {at.x, at.y + r * 1.1f}}),
        color);
}

// A bunch of 3, 2 and 1 discs, with `top` as the centre of the uppermost row. Neighbours in a row
// stand 2r apart and just touch, while rows are only 1.8r apart and so nestle into each other.
void Grapes(ShapeCanvas& c, Point top, float r, Color color) {
    const int rows[] = {3, 2, 1};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < rows[row]; ++i)
            c.Fill(ShapeCanvas::Circle({top.x + (i - (rows[row] - 1) / 2.0f) * r * 2, top.y + row * r * 1.8f},
                                       r),
                   color);
}

using Drawing = std::function<void(ShapeCanvas&)>;

// Maps each key to its drawing; main uses the key as the PNG's file name, so renaming a key
// renames the file. The map is built on the first call and the same one is returned afterwards.
// Each drawing expects an empty canvas of Size by Size and paints from back to front.
const std::map<std::string, Drawing>& Pictograms() {
    static const std::map<std::string, Drawing> drawings{
        {"pictoHachette",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::RoundedRect({34, 38}, {62, 92}, 4), Theme::White);
             c.Fill(ShapeCanvas::RoundedRect({66, 38}, {94, 92}, 4), Theme::White);
             c.Fill(ShapeCanvas::Line({64, 36}, {64, 94}, 3), Theme::Gold);
         }},
        {"pictoCoupDeCoeur",
         [](ShapeCanvas& c) {
             Badge(c, Theme::White, Theme::Burgundy);
             // On a white disc the badge's own rim lies inside the border, so a second ring at 58
             // colours the outer edge as well.
             c.Fill(ShapeCanvas::Ring(Centre, 58, 4), Theme::Burgundy);
             Heart(c, {64, 62}, 30, Theme::Burgundy);
         }},
        {"MedalGold", [](ShapeCanvas& c) { Medal(c, Theme::Gold); }},
        {"MedalSilver", [](ShapeCanvas& c) { Medal(c, Silver); }},
        {"MedalBronze", [](ShapeCanvas& c) { Medal(c, Bronze); }},
        {"Bio",
         [](ShapeCanvas& c) {
             Badge(c, Green);
             Leaf(c, {64, 60}, 32, Theme::White);
         }},
        {"BioFR",
         [](ShapeCanvas& c) {
             Badge(c, Green);
             Leaf(c, {64, 52}, 26, Theme::White);
             // Three bands, 19, 18 and 19 pixels wide, that share their edges at x 55 and 73 and
             // are centred on 64. Only the outer two have rounded corners; the middle one is
             // square so that it meets them along the full height.
             c.Fill(ShapeCanvas::RoundedRect({36, 88}, {55, 100}, 2), Blue);
             c.Fill(ShapeCanvas::RoundedRect({55, 88}, {73, 100}, 0), Theme::White);
             c.Fill(ShapeCanvas::RoundedRect({73, 88}, {92, 100}, 2), Red);
         }},
        {"pictoValcresse",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Charcoal, Theme::Gold);
             Star(c, Centre, 36, Theme::Gold);
         }},
        {"isVigneronInde",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Charcoal);
             c.Fill(ShapeCanvas::Line({64, 26}, {72, 16}, 4), Green);
             Grapes(c, {64, 44}, 10, HexColor(0x7B4A9E));
         }},
        {"isHve3",
         [](ShapeCanvas& c) {
             Badge(c, Theme::White, Green);
             c.Fill(ShapeCanvas::Ring(Centre, 58, 4), Green);
             Leaf(c, {44, 66}, 18, Green);
             Leaf(c, {64, 52}, 22, Green);
             Leaf(c, {84, 66}, 18, Green);
         }},
        {"pictoNuvel",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ring(Centre, 30, 8), Theme::White);
             c.Fill(ShapeCanvas::Circle(Centre, 10), Theme::Gold);
         }},
        {"sellBy6",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Cream, Theme::Charcoal);
             c.Fill(ShapeCanvas::Ring(Centre, 58, 3), Theme::Charcoal);
             for (int row = 0; row < 2; ++row)
                 for (int col = 0; col < 3; ++col) {
                     // x is a column's middle (38, 64, 90) and y a row's top (36, 66). Each bar is
                     // 14 wide and 26 high, which leaves gaps of 12 between columns and 4 between
                     // rows.
                     const float x = 38 + col * 26.0f, y = 36 + row * 30.0f;
                     c.Fill(ShapeCanvas::RoundedRect({x - 7, y}, {x + 7, y + 26}, 5), Theme::Burgundy);
                 }
         }},
        {"pictoFoodAperitif",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Polygon({{40, 30}, {88, 30}, {64, 66}}), Theme::White);
             // The stem starts at y 64, two pixels above the bowl's tip at 66, so that no gap
             // shows where they meet.
             c.Fill(ShapeCanvas::Line({64, 64}, {64, 94}, 5), Theme::White);
             c.Fill(ShapeCanvas::Line({48, 96}, {80, 96}, 5), Theme::White);
         }},
        {"pictoFoodBarbecue",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ellipse({64, 58}, 34, 16), Theme::White);
             // The slanting bars are in the badge's own colour and look like slots cut through the
             // white ellipse, so they have to come after it.
             for (float x : {44.0f, 56.0f, 68.0f, 80.0f})
                 c.Fill(ShapeCanvas::Line({x, 48}, {x + 6, 68}, 3), Theme::Burgundy);
             c.Fill(ShapeCanvas::Line({48, 76}, {40, 100}, 5), Theme::White);
             c.Fill(ShapeCanvas::Line({80, 76}, {88, 100}, 5), Theme::White);
         }},
        {"pictoFoodRedMeat",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ellipse({64, 64}, 36, 26), Theme::White);
             c.Fill(ShapeCanvas::Ellipse({72, 60}, 10, 8), Theme::Burgundy);
         }},
        {"pictoFoodCheese",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Polygon({{30, 84}, {98, 84}, {98, 52}, {30, 70}}), Theme::Gold);
             // Holes are discs in the ground colour. They must stay within the wedge, whose top
             // edge slopes from y 70 on the left to 52 on the right.
             c.Fill(ShapeCanvas::Circle({60, 74}, 5), Theme::Burgundy);
             c.Fill(ShapeCanvas::Circle({84, 68}, 4), Theme::Burgundy);
         }},
        {"pictoFoodWhiteMeat",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ellipse({56, 56}, 24, 20), Theme::White);
             // The bone begins inside the ellipse, so the two join without a seam, and ends
             // between the two small discs that form its knob.
             c.Fill(ShapeCanvas::Line({70, 70}, {88, 90}, 8), Theme::White);
             c.Fill(ShapeCanvas::Circle({92, 88}, 6), Theme::White);
             c.Fill(ShapeCanvas::Circle({86, 96}, 6), Theme::White);
         }},
        {"pictoFoodFish",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ellipse({58, 64}, 30, 16), Theme::White);
             // The tail's point at x 84 lies inside the body, which reaches x 88, so both read as
             // one shape.
             c.Fill(ShapeCanvas::Polygon({{84, 64}, {102, 48}, {102, 80}}), Theme::White);
             c.Fill(ShapeCanvas::Circle({42, 60}, 4), Theme::Burgundy);
         }},
        {"pictoFoodCrustacean",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::Ring({64, 70}, 24, 10), Theme::White);
             // Paints the ground colour over the ring from y 66 down, leaving only an arch. The
             // rectangle's lower corners are about 49.5 from the centre, short of the rim at 54.
             // The two discs below must come later, as they reach down to y 74 and would lose
             // their lower halves.
             c.Fill(ShapeCanvas::RoundedRect({30, 66}, {98, 100}, 0), Theme::Burgundy);
             c.Fill(ShapeCanvas::Circle({40, 66}, 8), Theme::White);
             c.Fill(ShapeCanvas::Circle({88, 66}, 8), Theme::White);
             c.Fill(ShapeCanvas::Line({52, 40}, {44, 26}, 3), Theme::White);
             c.Fill(ShapeCanvas::Line({76, 40}, {84, 26}, 3), Theme::White);
         }},
        {"pictoFoodDessert",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             c.Fill(ShapeCanvas::RoundedRect({36, 60}, {92, 92}, 6), Theme::White);
             c.Fill(ShapeCanvas::Line({36, 72}, {92, 72}, 4), Theme::Gold);
             c.Fill(ShapeCanvas::Line({64, 60}, {64, 42}, 4), Theme::White);
             c.Fill(ShapeCanvas::Circle({64, 36}, 5), Theme::Gold);
         }},
        {"pictoFoodDeliMeat",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             // One very thick line serves as the body; the dots below follow its axis, for
             // instance at x 52 the axis is at y 71.4 and the dot at 70.
             c.Fill(ShapeCanvas::Line({38, 80}, {90, 48}, 22), Theme::White);
             for (Point p : {Point{52, 70}, Point{66, 62}, Point{78, 55}})
                 c.Fill(ShapeCanvas::Circle(p, 3), Theme::Burgundy);
         }},
        {"pictoFoodWildMeat",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             // Draws one half per pass, mirrored about x 64 by the sign: the main beam starts at x
             // 56 on the left and 72 on the right. Both side branches start on the beam, whose
             // offset from the middle is about 17 at y 62 and 22 at y 48.
             for (float side : {-1.0f, 1.0f}) {
                 c.Fill(ShapeCanvas::Line({64 + side * 8, 90}, {64 + side * 26, 36}, 5), Theme::White);
                 c.Fill(ShapeCanvas::Line({64 + side * 18, 62}, {64 + side * 38, 52}, 4), Theme::White);
                 c.Fill(ShapeCanvas::Line({64 + side * 22, 48}, {64 + side * 36, 30}, 4), Theme::White);
             }
         }},
        {"pictoFoodVegetable",
         [](ShapeCanvas& c) {
             Badge(c, Theme::Burgundy);
             Leaf(c, {54, 62}, 28, Green);
             Leaf(c, {78, 66}, 20, Green);
         }},
    };
    return drawings;
}

// A bottle in muted tones on a transparent ground, for wines without a picture.
void EmptyWine(ShapeCanvas& c) {
    const Color glass = Theme::Divider;
    // Coordinates are for the 256 x 512 canvas made in main, with the parts symmetrical about x
    // 128. Successive parts overlap in height, the neck ending at y 170 and the shoulders starting
    // at 160, so no gap opens between them. The label and its two lines go on last.
    c.Fill(ShapeCanvas::RoundedRect({104, 24}, {152, 60}, 6), Theme::Muted);
    c.Fill(ShapeCanvas::RoundedRect({110, 56}, {146, 170}, 8), glass);
    c.Fill(ShapeCanvas::Polygon({{110, 160}, {146, 160}, {200, 270}, {56, 270}}), glass);
    c.Fill(ShapeCanvas::RoundedRect({56, 240}, {200, 488}, 28), glass);
    c.Fill(ShapeCanvas::RoundedRect({72, 300}, {184, 410}, 10), Theme::White);
    c.Fill(ShapeCanvas::Line({92, 340}, {164, 340}, 6), Theme::Muted);
    c.Fill(ShapeCanvas::Line({104, 368}, {152, 368}, 6), Theme::Muted);
}

bool Save(const ShapeCanvas& c, const std::string& path) {
    return Engine::Render::PngWriter::Write(path, c.Width(), c.Height(), c.Rgba8());
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Draws the pictogram sprites and the placeholder bottle"};
    std::string out = "assets/pictos";
    cli.add_option("--out", out, "Folder of the PNG files");
    CLI11_PARSE(cli, argc, argv);

    // Creates missing parent folders too and accepts a folder that already exists.
    std::filesystem::create_directories(out);
    int failures = 0;
    for (const auto& [key, draw] : Pictograms()) {
        // A fresh canvas for each key, so nothing of one pictogram carries over into the next.
        ShapeCanvas canvas(Size, Size);
        draw(canvas);
        // Adds one for a failed file and goes on, so one bad write does not stop the others.
        failures += !Save(canvas, out + "/" + key + ".png");
    }
    ShapeCanvas bottle(256, 512);
    EmptyWine(bottle);
    failures += !Save(bottle, out + "/emptyWine.png");
    if (failures)
        std::fprintf(stderr, "zev21-pictos: %d file(s) could not be written in %s\n", failures, out.c_str());
    else
        std::printf("zev21-pictos: wrote %zu pictograms and emptyWine.png in %s\n", Pictograms().size(),
                    out.c_str());
    // A single failure is enough for exit code 1, even though the other files have been written.
    return failures ? 1 : 0;
}
