/*
 * Paints four illustrations from vector shapes and turns each into a sprite the first time it is
 * asked for. Each public method fills its own ShapeCanvas from back to front, the Backdrop disc
 * first and the details last, then hands it to Finish, which makes the texture and the sprite. A
 * function-local static keeps the result, so later calls return the same shared sprite without
 * drawing again. Apart from the disc, the coordinates are written out for a 720 by 540 canvas with
 * y growing downwards, so changing Width or Height does not rescale the pictures.
 */
#include "app/scenes/TutorialPictures.h"

#include "app/scenes/Theme.h"
#include "engine/image/ShapeCanvas.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"

#include <string>
#include <vector>

namespace AppScenes {

namespace {

using Engine::ShapeCanvas;
using Engine::Vector2;
using Shapes = std::vector<ShapeCanvas::Shape>;

constexpr float W = TutorialPictures::Width;
constexpr float H = TutorialPictures::Height;
constexpr float Stroke = 10;

// The name goes to the texture, and each of the four pictures passes a different one.
std::shared_ptr<Engine::Sprite> Finish(const std::string& name, const ShapeCanvas& canvas) {
    return Engine::Sprite::FromTexture(
        Engine::Texture::Create(name, canvas.Width(), canvas.Height(), canvas.Rgba8(Theme::Cream)));
}

// The viewfinder's four corners around a box, as the scanner draws them.
Shapes Corners(Vector2 topLeft, Vector2 bottomRight, float arm) {
    // Yields eight lines, two per corner. The arms point into the box only while topLeft is left
    // of and above bottomRight.
    Shapes corners;
    for (float x : {topLeft.x, bottomRight.x})
        for (float y : {topLeft.y, bottomRight.y}) {
            // The exact float comparison holds because x is an unmodified copy of one of the two
            // edges. For a box from 250 to 470 with an arm of 44, the left lines run from 250 to
            // 294 and the right ones from 470 to 426.
            const float dx = x == topLeft.x ? arm : -arm;
            const float dy = y == topLeft.y ? arm : -arm;
            corners.push_back(ShapeCanvas::Line({x, y}, {x + dx, y}, Stroke));
            corners.push_back(ShapeCanvas::Line({x, y}, {x, y + dy}, Stroke));
        }
    return corners;
}

// The soft disc every picture stands on.
void Backdrop(ShapeCanvas& canvas) {
    // Sized from the canvas: centred on (360, 270), with 302.4 and 248.4 as its extents.
    canvas.Fill(ShapeCanvas::Ellipse({W / 2, H / 2}, W * 0.42f, H * 0.46f), Theme::BurgundyDark);
}

} // namespace

std::shared_ptr<Engine::Sprite> TutorialPictures::Barcode() {
    // The lambda runs once, on the first call, and the static then holds a reference to the sprite
    // until the program ends.
    static const auto sprite = [] {
        ShapeCanvas canvas(Width, Height);
        Backdrop(canvas);
        // The bottle: shoulders, neck and capsule.
        canvas.FillUnion({ShapeCanvas::RoundedRect({250, 170}, {470, 520}, 40),
                          ShapeCanvas::RoundedRect({325, 40}, {395, 200}, 18)},
                         Theme::Burgundy);
        canvas.Fill(ShapeCanvas::RoundedRect({320, 30}, {400, 80}, 10), Theme::Gold);
        // Its back label with the barcode.
        canvas.Fill(ShapeCanvas::RoundedRect({275, 300}, {445, 440}, 12), Theme::Cream);
        // Even entries are dark bars, odd ones only widen the gap. Each entry also advances x by
        // 3, so the first bar covers 293 to 299, the skipped entry moves x from 302 to 308, and
        // the second bar starts there. The 17 entries end at 422, inside the label's right edge at
        // 445; longer lists must still fit.
        const float widths[] = {6, 3, 3, 8, 3, 5, 3, 6, 8, 3, 5, 3, 6, 3, 8, 3, 5};
        float x = 293;
        for (std::size_t i = 0; i < std::size(widths); ++i) {
            if (i % 2 == 0)
                canvas.Fill(ShapeCanvas::RoundedRect({x, 318}, {x + widths[i], 410}, 0), Theme::Charcoal);
            x += widths[i] + 3;
        }
        // The frame leaves 25 pixels beside the label and 20 above and below it.
        canvas.FillUnion(Corners({250, 280}, {470, 460}, 44), Theme::Gold);
        return Finish("TutorialBarcode", canvas);
    }();
    return sprite;
}

std::shared_ptr<Engine::Sprite> TutorialPictures::Label() {
    static const auto sprite = [] {
        ShapeCanvas canvas(Width, Height);
        Backdrop(canvas);
        canvas.Fill(ShapeCanvas::RoundedRect({230, 110}, {490, 430}, 18), Theme::Cream);
        // Inset by 20 on each side, so the cream card beneath shows as a border.
        canvas.Fill(ShapeCanvas::RoundedRect({250, 130}, {470, 410}, 10), Theme::White);
        // The estate's crest, its name and vintage lines, a medal.
        canvas.Fill(ShapeCanvas::Ring({360, 200}, 40, 8), Theme::Burgundy);
        canvas.Fill(ShapeCanvas::Polygon({{340, 215}, {360, 180}, {380, 215}}), Theme::Burgundy);
        canvas.FillUnion({ShapeCanvas::Line({290, 275}, {430, 275}, 12),
                          ShapeCanvas::Line({310, 310}, {410, 310}, 8),
                          ShapeCanvas::Line({330, 340}, {390, 340}, 8)},
                         Theme::Charcoal);
        canvas.Fill(ShapeCanvas::Circle({430, 375}, 24), Theme::Gold);
        // The frame stands 30 pixels clear of the label on every side.
        canvas.FillUnion(Corners({200, 80}, {520, 460}, 56), Theme::Gold);
        // The scan line overshoots the frame by 10 at each end. At y 250 it passes between the
        // crest and the name line at 275, hiding neither.
        canvas.Fill(ShapeCanvas::Line({190, 250}, {530, 250}, 5), Theme::Gold);
        return Finish("TutorialLabel", canvas);
    }();
    return sprite;
}

std::shared_ptr<Engine::Sprite> TutorialPictures::Catalogue() {
    static const auto sprite = [] {
        ShapeCanvas canvas(Width, Height);
        Backdrop(canvas);
        // The open catalogue, two pages of wine cards.
        canvas.Fill(ShapeCanvas::Polygon({{120, 170}, {355, 150}, {355, 460}, {120, 440}}), Theme::Cream);
        // Mirrors the left page about x = 360, leaving a gap of 10 for the spine; both pages are
        // 20 higher at the spine than at the outer edge.
        canvas.Fill(ShapeCanvas::Polygon({{365, 150}, {600, 170}, {600, 440}, {365, 460}}), Theme::Cream);
        // Two columns per page and two rows. Each card is 70 wide with a 16 wide bottle centred in
        // it: 27 + 16 + 27.
        for (float x : {150.f, 250.f, 395.f, 495.f})
            for (float y : {200.f, 320.f}) {
                canvas.Fill(ShapeCanvas::RoundedRect({x, y}, {x + 70, y + 90}, 8), Theme::Divider);
                canvas.Fill(ShapeCanvas::RoundedRect({x + 27, y + 12}, {x + 43, y + 70}, 6), Theme::Burgundy);
            }
        // The phone over the right page, showing a wine panel.
        canvas.Fill(ShapeCanvas::RoundedRect({400, 60}, {600, 400}, 26), Theme::Charcoal);
        // The phone must come after the cards, since it covers most of those on the right page.
        // Its screen is inset by 14 at the sides and 22 at the top and bottom.
        canvas.Fill(ShapeCanvas::RoundedRect({414, 82}, {586, 378}, 14), Theme::White);
        canvas.Fill(ShapeCanvas::RoundedRect({430, 230}, {570, 360}, 12), Theme::Burgundy);
        canvas.FillUnion(
            {ShapeCanvas::Line({450, 260}, {550, 260}, 10), ShapeCanvas::Line({450, 290}, {520, 290}, 8)},
            Theme::Cream);
        canvas.Fill(ShapeCanvas::Circle({540, 330}, 16), Theme::Gold);
        canvas.Fill(ShapeCanvas::RoundedRect({470, 110}, {530, 210}, 10), Theme::Divider);
        return Finish("TutorialCatalogue", canvas);
    }();
    return sprite;
}

std::shared_ptr<Engine::Sprite> TutorialPictures::Camera() {
    static const auto sprite = [] {
        ShapeCanvas canvas(Width, Height);
        Backdrop(canvas);
        // The body and the viewfinder hump overlap between y 190 and 220, so the union reads as
        // one silhouette.
        canvas.FillUnion({ShapeCanvas::RoundedRect({200, 190}, {520, 410}, 36),
                          ShapeCanvas::RoundedRect({290, 150}, {430, 220}, 18)},
                         Theme::Cream);
        canvas.Fill(ShapeCanvas::Circle({360, 300}, 78), Theme::Burgundy);
        canvas.Fill(ShapeCanvas::Circle({360, 300}, 50), Theme::Charcoal);
        // The glint sits 20 up and left of the lens centre and has to be filled after both lens
        // discs.
        canvas.Fill(ShapeCanvas::Circle({340, 280}, 14), Theme::Cream);
        canvas.Fill(ShapeCanvas::Circle({475, 230}, 12), Theme::Gold);
        return Finish("PermissionCamera", canvas);
    }();
    return sprite;
}

} // namespace AppScenes
