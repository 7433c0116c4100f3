/*
 * Paints one cover or one wine page onto the Cairo context it is given; later calls cover earlier
 * ones, so the page's ground comes first. DrawPage hands each wine to DrawPanel, which sets texts
 * from the top down and anchors pictograms and price to the bottom, leaving the middle to the
 * tasting note. The helpers share the context's state: Paint and Font choose the colour and font
 * that the measuring and text calls after them use. Bottle and pictogram pictures are loaded on
 * first use and kept as long as the painter, so drawing a page again reuses them.
 */
#include "tools/zev21-catalogue/CataloguePainter.h"

#include <fmt/format.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "backend/server/BottlePicture.h"
#include "tools/zev21-catalogue/MarkerPattern.h"

namespace Catalogue {
namespace {

// Components run from 0 to 1, as Cairo takes them, hence the hex bytes divided by 255: 0x6D is
// 109, which gives about 0.43.
struct Colour {
    double r, g, b;
};
constexpr Colour Burgundy{0x6D / 255.0, 0x1A / 255.0, 0x36 / 255.0};
constexpr Colour Cream{0xFA / 255.0, 0xF6 / 255.0, 0xF0 / 255.0};
constexpr Colour Charcoal{0x2B / 255.0, 0x2B / 255.0, 0x2B / 255.0};
constexpr Colour Gold{0xC9 / 255.0, 0xA2 / 255.0, 0x27 / 255.0};
constexpr Colour Grey{0x6B / 255.0, 0x6B / 255.0, 0x6B / 255.0};
constexpr Colour White{1, 1, 1};

enum class Weight { Regular, Bold, Italic };

void Paint(cairo_t* cr, Colour c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Leaves its colour as the current one, so text drawn next needs its own Paint. The fill also
// clears the path, so nothing carries over into the next shape.
void Rect(cairo_t* cr, double x, double y, double w, double h, Colour c) {
    Paint(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// The choice lasts on the context until the next call. Fit, Wrap and Show measure with it, so set
// the font before calling them, or text is cut and aligned for the wrong size.
void Font(cairo_t* cr, Weight weight, double size) {
    cairo_select_font_face(cr, "Open Sans",
                           weight == Weight::Italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Takes the advance rather than the inked width, so spaces at either end count too.
double Width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    return extents.x_advance;
}

// Drops whole UTF-8 characters from the end until the text and an ellipsis fit.
std::string Fit(cairo_t* cr, std::string text, double width) {
    if (Width(cr, text) <= width) return text;
    // Continuation bytes go first, then the lead byte: for "é", stored as C3 A9, the inner loop
    // drops A9 and the line after it C3. Half a character would be invalid UTF-8, which puts the
    // context into an error state and stops all later drawing. When not even one character fits,
    // the result is the ellipsis alone.
    while (!text.empty() && Width(cr, text + "…") > width) {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back(); // the character's first byte
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text + "…";
}

// The baseline `y` is the text's; align is 0 (left), 0.5 (centred) or 1 (right) of `x`.
void Show(cairo_t* cr, const std::string& text, double x, double y, double align = 0) {
    // A centred text 100 points wide at x = 300 starts at 300 - 100 * 0.5 = 250; with align 1 it
    // would start at 200.
    cairo_move_to(cr, x - Width(cr, text) * align, y);
    cairo_show_text(cr, text.c_str());
}

// Cuts a text at spaces into lines of the width; at most `maxLines`, the last one ending in an ellipsis
// when the text goes on.
std::vector<std::string> Wrap(cairo_t* cr, const std::string& text, double width, std::size_t maxLines) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    // With maxLines 0 the loop is skipped and the result is empty, which DrawPanel relies on when
    // a panel has no room for a note.
    while (start < text.size() && lines.size() < maxLines) {
        auto end = text.find(' ', start);
        std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes its word whatever the width, so a first word wider than the column
        // overruns it instead of pushing an empty line.
        if (Width(cr, longer) <= width || line.empty()) {
            line = longer;
            continue;
        }
        lines.push_back(line);
        line = word;
    }
    if (!line.empty() && lines.size() < maxLines)
        lines.push_back(line);
    else if (start < text.size() && !lines.empty())
        lines.back() = Fit(cr, lines.back() + " " + text.substr(start), width);
    return lines;
}

// The sample texts are typed with straight apostrophes; print has the typographic one.
std::string Typographic(std::string_view text) {
    std::string out;
    // Going byte by byte is enough: in UTF-8 the apostrophe's byte never occurs inside a longer
    // character.
    for (char c : text) out += c == '\'' ? std::string("’") : std::string(1, c);
    return out;
}

// Cairo's read callback: it must deliver exactly `length` bytes or report an error. The closure is
// a view of the bytes not yet read, and each call moves its start forward.
cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::string_view*>(closure);
    if (bytes->size() < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, bytes->data(), length);
    bytes->remove_prefix(length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

CataloguePainter::CataloguePainter(std::filesystem::path pictosDir) : _pictosDir(std::move(pictosDir)) {}

CataloguePainter::~CataloguePainter() = default;

// Cached by wine id, so wines with the same id would share one picture. The cache owns the
// surface: callers must not destroy it. A picture that fails to decode is kept as a surface in an
// error state, which DrawPicture skips.
cairo_surface_t* CataloguePainter::Bottle(const Backend::SampleWine& wine) {
    auto found = _bottles.find(wine.id);
    if (found == _bottles.end()) {
        // The bottle the backend serves for the wine, with its label.
        const std::string png = Backend::BottlePicture::Png(
            {wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur, wine.ean});
        // The view points into `png`, which outlives it because the whole stream is read within
        // the create call below.
        std::string_view bytes = png;
        found = _bottles
                    .emplace(wine.id, Surface(cairo_image_surface_create_from_png_stream(ReadBytes, &bytes),
                                              cairo_surface_destroy))
                    .first;
    }
    return found->second.get();
}

// A failed load is cached too, so a missing file is tried once and gives null on each later
// request without touching the disk.
cairo_surface_t* CataloguePainter::Picto(const std::string& key) {
    auto found = _pictos.find(key);
    if (found == _pictos.end()) {
        const auto path = (_pictosDir / (key + ".png")).string();
        found = _pictos
                    .emplace(key, Surface(cairo_image_surface_create_from_png(path.c_str()),
                                          cairo_surface_destroy))
                    .first;
    }
    cairo_surface_t* picto = found->second.get();
    return cairo_surface_status(picto) == CAIRO_STATUS_SUCCESS ? picto : nullptr;
}

void CataloguePainter::DrawPicture(cairo_t* cr, cairo_surface_t* picture, const Box& box) {
    if (!picture || cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) return;
    const double w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    // The smaller ratio keeps the proportions and fits the whole picture: 200 by 400 in a box of
    // 100 by 100 gives min(0.5, 0.25) = 0.25, drawn 50 by 100 with 25 points free on either side.
    const double scale = std::min(box.width / w, box.height / h);
    cairo_save(cr);
    // Move first, then scale: the other way round, the offset would be scaled as well. The save
    // and restore around them keep the change from reaching later drawing.
    cairo_translate(cr, box.x + (box.width - w * scale) / 2, box.y + (box.height - h * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// `side` includes the quiet zone: at 150 points a cell is 150 / 9, about 16.7, and the black
// square is 7 cells, about 117 points. The id must be one the dictionary has, since the loops
// index all seven rows.
void CataloguePainter::DrawMarker(cairo_t* cr, int markerId, double x, double y, double side) {
    const auto cells = MarkerPattern::Cells(markerId);
    // A white quiet zone of one cell all round, as detectors need.
    const double cell = side / (MarkerPattern::Side + 2);
    Rect(cr, x, y, side, side, White);
    Paint(cr, {0, 0, 0});
    for (int row = 0; row < MarkerPattern::Side; ++row)
        for (int col = 0; col < MarkerPattern::Side; ++col)
            if (cells[row][col]) cairo_rectangle(cr, x + (col + 1) * cell, y + (row + 1) * cell, cell, cell);
    // All the black cells are filled as one path; filled one by one, neighbours could show faint
    // seams where their smoothed edges meet.
    cairo_fill(cr);
}

// Needs at least one wine on each page it picks for the shelf, as it takes the front panel there.
void CataloguePainter::DrawCover(cairo_t* cr, const CatalogueEdition& edition) {
    const double W = CatalogueEdition::PageWidth, H = CatalogueEdition::PageHeight;
    // The editions differ at first sight: burgundy for the national one, cream for the others.
    const bool dark = edition.markerId == 1;
    const Colour ground = dark ? Burgundy : Cream, ink = dark ? Cream : Burgundy;
    Rect(cr, 0, 0, W, H, ground);
    Paint(cr, Gold);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, 18, 18, W - 36, H - 36);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 26, 26, W - 52, H - 52);
    cairo_stroke(cr);

    Paint(cr, ink);
    Font(cr, Weight::Regular, 30);
    Show(cr, "Foire aux vins", W / 2, 110, 0.5);
    Paint(cr, Gold);
    Font(cr, Weight::Bold, 86);
    Show(cr, "ZEV21", W / 2, 200, 0.5);
    Paint(cr, ink);
    Font(cr, Weight::Bold, 24);
    Show(cr, edition.subtitle, W / 2, 248, 0.5);
    Font(cr, Weight::Italic, 14);
    Show(cr, "Du 25 septembre au 12 octobre 2026, dans tous nos magasins", W / 2, 276, 0.5);

    // A shelf of bottles: the first wine of each page, a different set for each edition.
    Rect(cr, 40, 300, W - 80, 250, Cream);
    Paint(cr, Gold);
    cairo_rectangle(cr, 40, 300, W - 80, 250);
    cairo_stroke(cr);
    const int shown = 6;
    const double slot = (W - 100) / shown;
    // Spreads the picks over the whole edition: with 12 pages, i * 12 / 6 gives pages 0, 2, 4, 6,
    // 8 and 10. An edition of fewer than six pages fills only as many slots as it has pages.
    for (int i = 0; i < shown && i < static_cast<int>(edition.pages.size()); ++i)
        DrawPicture(cr, Bottle(*edition.pages[i * edition.pages.size() / shown].panels.front().wine),
                    {50 + i * slot, 310, slot, 230});

    Paint(cr, ink);
    Font(cr, Weight::Bold, 15);
    Show(cr, fmt::format("{} pages, les régions à l’honneur :", edition.PageCount()), 48, 590);
    Font(cr, Weight::Regular, 12);
    std::string regions;
    for (const auto& page : edition.pages)
        if (regions.find(page.heading) == std::string::npos)
            regions += (regions.empty() ? "" : " · ") + page.heading;
    double y = 612;
    for (const auto& line : Wrap(cr, regions, W - 96, 3)) {
        Show(cr, line, 48, y);
        y += 17;
    }

    // Anchored to the bottom left corner, 48 points in from both edges; the texts beside it are
    // placed from markerY and so move with it.
    const double side = 150, markerX = 48, markerY = H - 48 - side;
    DrawMarker(cr, edition.markerId, markerX, markerY, side);
    Paint(cr, ink);
    Font(cr, Weight::Bold, 14);
    const double textX = markerX + side + 20;
    Show(cr, "Scannez ce code avec l’application ZEV21", textX, markerY + 40);
    Font(cr, Weight::Regular, 12);
    y = markerY + 62;
    for (const auto& line :
         Wrap(cr,
              "Les pages du catalogue prennent vie : prix, accords et conseils de nos cavistes apparaissent "
              "au-dessus de chaque vin.",
              W - 48 - textX, 4)) {
        Show(cr, line, textX, y);
        y += 16;
    }
    Font(cr, Weight::Italic, 9);
    y = markerY + side - 16;
    for (const auto& line :
         Wrap(cr,
              "Prix TTC, dans la limite des stocks disponibles. L’abus d’alcool est dangereux pour la santé.",
              W - 48 - textX, 2)) {
        Show(cr, line, textX, y);
        y += 12;
    }
}

// The header ends at 67 points and the footer rule starts at H - 34. Panels are not clipped, so
// their boxes have to stay between the two.
void CataloguePainter::DrawPage(cairo_t* cr, const CatalogueEdition& edition, const CataloguePage& page) {
    const double W = CatalogueEdition::PageWidth, H = CatalogueEdition::PageHeight;
    Rect(cr, 0, 0, W, H, Cream);
    Rect(cr, 0, 0, W, 64, Burgundy);
    Rect(cr, 0, 64, W, 3, Gold);
    Paint(cr, Cream);
    Font(cr, Weight::Bold, 15);
    Show(cr, edition.title, 28, 30);
    Paint(cr, Gold);
    Font(cr, Weight::Regular, 11);
    Show(cr, edition.subtitle, 28, 48);
    Paint(cr, Cream);
    Font(cr, Weight::Bold, 22);
    Show(cr, page.heading, W - 28, 42, 1);

    for (const auto& panel : page.panels) DrawPanel(cr, panel);

    Rect(cr, 28, H - 34, W - 56, 1, Gold);
    Paint(cr, Charcoal);
    Font(cr, Weight::Bold, 10);
    Show(cr, fmt::format("— {} —", page.number), W / 2, H - 16, 0.5);
    Paint(cr, Grey);
    Font(cr, Weight::Regular, 8);
    Show(cr, "Prix TTC, dans la limite des stocks disponibles.", 28, H - 16);
    Show(cr, page.name, W - 28, H - 16, 1);
}

void CataloguePainter::DrawPanel(cairo_t* cr, const WinePanel& panel) {
    const auto& wine = *panel.wine;
    const Box& b = panel.box;
    Paint(cr, Gold);
    cairo_set_line_width(cr, 0.8);
    cairo_rectangle(cr, b.x, b.y, b.width, b.height);
    cairo_stroke(cr);

    // Bounded by both sides so that a low, wide panel does not give its width to the bottle: at
    // 260 by 150 it is min(78, 82.5) = 78, which leaves 260 - 8 - 90 = 162 points for the texts.
    const double bottleWidth = std::min(b.width * 0.3, b.height * 0.55);
    DrawPicture(cr, Bottle(wine), {b.x + 4, b.y + 6, bottleWidth, b.height - 12});
    const double x = b.x + bottleWidth + 12, width = b.x + b.width - 8 - x;
    double y = b.y + 20;

    if (!wine.mecaniquePromo.empty()) {
        Font(cr, Weight::Bold, 7.5);
        // Cut before the tag is drawn, because the tag's width follows the text: 6 points of gold
        // on either side. The 8 points added to y below keep the estate's name clear of it.
        const std::string promo = Fit(cr, wine.mecaniquePromo, width - 8);
        Rect(cr, b.x + b.width - Width(cr, promo) - 12, b.y, Width(cr, promo) + 12, 14, Gold);
        Paint(cr, Burgundy);
        Show(cr, promo, b.x + b.width - 6, b.y + 10, 1);
        y += 8;
    }

    Paint(cr, Burgundy);
    Font(cr, Weight::Bold, 12);
    // y moves on by the lines really used, so a name on one line leaves more room for the note.
    for (const auto& line : Wrap(cr, Typographic(wine.domaineLibelle), width, 2)) {
        Show(cr, line, x, y);
        y += 14;
    }
    Paint(cr, Charcoal);
    Font(cr, Weight::Bold, 9.5);
    Show(cr, Fit(cr, wine.appellation + (wine.millesime.empty() ? "" : " " + wine.millesime), width), x, y);
    y += 12;
    Font(cr, Weight::Regular, 8.5);
    Show(cr, Fit(cr, wine.couleur + " · " + wine.region + " · " + wine.pays, width), x, y);
    y += 11;
    Paint(cr, Grey);
    Font(cr, Weight::Regular, 8);
    Show(cr, Fit(cr, wine.conditionnement, width), x, y);
    y += 11;
    if (wine.pictoMedailles) {
        Paint(cr, Gold);
        Font(cr, Weight::Bold, 8);
        Show(cr, Fit(cr, Typographic(wine.medailles), width), x, y);
        y += 11;
    }

    // What is left between the texts and the pictograms takes the tasting note.
    const double pictoSize = 16, priceTop = b.y + b.height - 28;
    // Works up from the bottom edge: 28 points for the price, then 16 + 8 for the pictogram row,
    // so the note ends 52 points above the panel's bottom.
    const double noteBottom = priceTop - pictoSize - 8;
    Paint(cr, Charcoal);
    Font(cr, Weight::Italic, 7.5);
    // Rounds down to whole lines: 60 points left give 60 / 9.5 = 6. The max matters when the texts
    // above already passed noteBottom, as a negative number has no valid conversion to size_t.
    const auto lines = static_cast<std::size_t>(std::max(0.0, (noteBottom - y) / 9.5));
    // Tall panels show it all, down to the estate's story; short ones cut it.
    std::string note;
    for (const auto& part :
         {wine.robe, wine.nez, wine.bouche, wine.gardeTexte, "Cépages\u00A0: " + wine.cepages + ".",
          "Servir à " + wine.temperatureService + ".", wine.histoireDomaine})
        if (!part.empty()) note += (note.empty() ? "" : " ") + part;
    for (const auto& line : Wrap(cr, Typographic(note), width, lines)) {
        Show(cr, line, x, y + 2);
        y += 9.5;
    }

    double px = x;
    for (const auto& key : PictoKeys(wine)) {
        // Stops at the first pictogram that would cross the right edge, so the earliest keys, the
        // food pairings, have priority. Each takes 19 points: a width of 162 holds eight.
        if (px + pictoSize > x + width) break;
        // px advances only after a picture is drawn, so a key without a file leaves no gap.
        if (auto* picto = Picto(key)) {
            DrawPicture(cr, picto, {px, noteBottom + 2, pictoSize, pictoSize});
            px += pictoSize + 3;
        }
    }

    Paint(cr, Burgundy);
    Font(cr, Weight::Bold, 18);
    Show(cr, PriceText(wine.prixVente), b.x + b.width - 8, b.y + b.height - 9, 1);
    Paint(cr, Grey);
    Font(cr, Weight::Regular, 7);
    Show(cr, "Prix unitaire", x, b.y + b.height - 10);
}

} // namespace Catalogue
