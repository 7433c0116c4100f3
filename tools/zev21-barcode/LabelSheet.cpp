/*
 * Lays fair wines of the seeded catalogue on A4 pages as a cairo PDF, two columns by three rows.
 * Write walks the wines and works out each cell's corner; the helpers draw the label as a bitmap
 * and the barcode as vector bars at that place. Lengths are in PDF points, converted from
 * millimetres, so the sheet has to be printed unscaled for the barcodes to keep their nominal
 * size.
 */
#include "tools/zev21-barcode/LabelSheet.h"

#include <algorithm>

#include <cairo-pdf.h>
#include <cairo.h>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/recognition/LabelPicture.h"
#include "sdk/barcode/Ean13.h"

namespace Tools {
namespace {

constexpr double PointsPerMm = 72 / 25.4;
constexpr double PageWidth = 210 * PointsPerMm, PageHeight = 297 * PointsPerMm;
// The EAN-13 module at 100 %: 0.33 mm; the bars 22.85 mm high.
constexpr double Module = 0.33 * PointsPerMm, BarHeight = 22.85 * PointsPerMm;

void DrawLabel(cairo_t* cr, const Backend::LabelDesign& design, double x, double y, double width) {
    cv::Mat rgb = Backend::LabelPicture::Draw(design, 600);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, rgb.cols, rgb.rows);
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    // Cairo chooses the row length in bytes, which may exceed cols * 4, so rows are reached
    // through the stride.
    int stride = cairo_image_surface_get_stride(image);
    for (int row = 0; row < rgb.rows; ++row)
        for (int col = 0; col < rgb.cols; ++col) {
            // CAIRO_FORMAT_RGB24 keeps a pixel in a native-endian 32-bit word with red in bits
            // 16-23, so it is composed as a number and not copied byte by byte.
            auto p = rgb.at<cv::Vec3b>(row, col);
            auto* out = reinterpret_cast<std::uint32_t*>(data + row * stride) + col;
            *out = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    // Cairo must be told that the pixels were changed behind its back, or it may paint stale
    // content.
    cairo_surface_mark_dirty(image);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    double scale = width / rgb.cols;
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(image);
}

void DrawBarcode(cairo_t* cr, const std::string& ean, double x, double y) {
    auto modules = Sdk::Barcode::Ean13::Encode(ean);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The bars start 11 modules in, the quiet zone EAN-13 asks for on the left: 11 x 0.33 mm =
    // 3.63 mm after x. The rectangles gather in one path, filled once after the loop.
    for (int m = 0; m < Sdk::Barcode::Ean13::ModuleCount; ++m)
        if (modules[m]) cairo_rectangle(cr, x + (11 + m) * Module, y, Module, BarHeight);
    cairo_fill(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 9);
    cairo_move_to(cr, x + 2 * Module, y + BarHeight + 10);
    // The digits are grouped 1, 6 and 6, as usual under an EAN-13.
    cairo_show_text(cr, (ean.substr(0, 1) + "   " + ean.substr(1, 6) + "   " + ean.substr(7)).c_str());
}

} // namespace

Engine::Result<int> LabelSheet::Write(const std::string& path, std::uint64_t seed, int wines) {
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), PageWidth, PageHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return Engine::Fail("cannot write {}", path);
    }
    cairo_t* cr = cairo_create(surface);
    int drawn = 0;
    const double cellHeight = PageHeight / 3, labelWidth = 55 * PointsPerMm;
    for (const auto& wine : Backend::SampleCatalogue::Generate(seed)) {
        if (drawn >= wines) break;
        if (!wine.InFair() || wine.cover.empty()) continue;
        // Cells run left to right, then down: cell 5 is column 1, row 2. The page is ended only
        // when a seventh wine really comes, so a full last page is not followed by a blank one.
        int cell = drawn % 6;
        if (cell == 0 && drawn > 0) cairo_show_page(cr);
        double x = (cell % 2) * PageWidth / 2 + 10 * PointsPerMm,
               y = (cell / 2) * cellHeight + 8 * PointsPerMm;
        Backend::LabelDesign design{wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur,
                                    wine.ean};
        DrawLabel(cr, design, x, y, labelWidth);
        DrawBarcode(cr, wine.ean, x + labelWidth - 4 * PointsPerMm, y + 40 * PointsPerMm);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_font_size(cr, 7);
        cairo_move_to(cr, x, y + labelWidth * Backend::LabelPicture::Aspect + 8);
        cairo_show_text(cr, wine.libelle.substr(0, 60).c_str());
        ++drawn;
    }
    cairo_destroy(cr);
    // Finishing writes out what remains of the PDF, so the status is read after it to catch late
    // write errors, and before the surface is destroyed.
    cairo_surface_finish(surface);
    auto status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return Engine::Fail("cannot write {}", path);
    return drawn;
}

} // namespace Tools
