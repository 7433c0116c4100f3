#pragma once
#include <cairo.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/zev21-catalogue/CatalogueEdition.h"

namespace Catalogue {

// Draws an edition's pages in points (A4) on any Cairo context: the PDF's pages and the page pictures come
// from the same drawing.
class CataloguePainter {
public:
    explicit CataloguePainter(std::filesystem::path pictosDir);
    ~CataloguePainter();
    CataloguePainter(const CataloguePainter&) = delete;
    CataloguePainter& operator=(const CataloguePainter&) = delete;

    void DrawCover(cairo_t* cr, const CatalogueEdition& edition);
    void DrawPage(cairo_t* cr, const CatalogueEdition& edition, const CataloguePage& page);

private:
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

    void DrawPanel(cairo_t* cr, const WinePanel& panel);
    void DrawMarker(cairo_t* cr, int markerId, double x, double y, double side);
    void DrawPicture(cairo_t* cr, cairo_surface_t* picture, const Box& box);
    // A wine's bottle picture, drawn once per wine.
    cairo_surface_t* Bottle(const Backend::SampleWine& wine);
    // A pictogram by its key (the file name in the pictogram folder); null when there is no such file.
    cairo_surface_t* Picto(const std::string& key);

    std::filesystem::path _pictosDir;
    std::map<int, Surface> _bottles;
    std::map<std::string, Surface> _pictos;
};

} // namespace Catalogue
