// zev21-catalogue: lays out the fair's printed catalogue editions from the sample wines. For each edition it
// writes the printable PDF, one picture per page (the pictures the image targets are made from) and the
// scene description that places the AR wine panels over the pages, and the content bundles of the pages
// that show 3-D content instead; the build then makes the datasets of the page pictures and of the covers.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "backend/catalogue/SampleCatalogue.h"
#include "tools/zev21-catalogue/CatalogueEdition.h"
#include "tools/zev21-catalogue/CataloguePainter.h"
#include "tools/zev21-catalogue/PageBundles.h"
#include "tools/zev21-catalogue/SceneDescription.h"
#include "tools/zev21-dataset/DataSetTool.h"

namespace {

using Catalogue::CatalogueEdition;
namespace fs = std::filesystem;

bool WritePicture(Catalogue::CataloguePainter& painter, const CatalogueEdition& edition,
                  const Catalogue::CataloguePage* page, const fs::path& path, double dpi) {
    const double scale = dpi / 72.0;
    cairo_surface_t* surface = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, static_cast<int>(CatalogueEdition::PageWidth * scale + 0.5),
        static_cast<int>(CatalogueEdition::PageHeight * scale + 0.5));
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    page ? painter.DrawPage(cr, edition, *page) : painter.DrawCover(cr, edition);
    // A drawing error (a text that is not UTF-8) stops every later drawing: the picture would be blank.
    bool written = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    written = written && cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

// The dataset `name` (name.xml and name.dat in the output folder): one target per picture, named after the
// picture's file, the first `covers` of them covers and the others pages.
bool WriteDataSet(const fs::path& out, const std::string& name, const std::vector<std::string>& pictures,
                  std::size_t covers) {
    std::vector<Sdk::Ar::ImageTarget> targets;
    const std::vector<std::string> parts[] = {{pictures.begin(), pictures.begin() + covers},
                                              {pictures.begin() + covers, pictures.end()}};
    const Sdk::Ar::TargetKind kinds[] = {Sdk::Ar::TargetKind::Cover, Sdk::Ar::TargetKind::Page};
    for (int i = 0; i < 2; ++i) {
        if (parts[i].empty()) continue;
        auto built = Tools::DataSetTool::Build(parts[i], CatalogueEdition::PrintedWidth, kinds[i]);
        if (!built) {
            std::cerr << "zev21-catalogue: " << built.ErrorText() << "\n";
            return false;
        }
        targets.insert(targets.end(), built->Targets().begin(), built->Targets().end());
    }
    auto saved = Sdk::Ar::DataSet(std::move(targets)).Save(out / name);
    if (!saved) std::cerr << "zev21-catalogue: " << saved.ErrorText() << "\n";
    return static_cast<bool>(saved);
}

bool WriteEdition(Catalogue::CataloguePainter& painter, const CatalogueEdition& edition, const fs::path& out,
                  double dpi) {
    const fs::path pages = out / edition.name;
    fs::create_directories(pages);
    cairo_surface_t* pdf = cairo_pdf_surface_create(
        (out / (edition.name + ".pdf")).c_str(), CatalogueEdition::PageWidth, CatalogueEdition::PageHeight);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE,
                                   (edition.title + " — " + edition.subtitle).c_str());
    cairo_t* cr = cairo_create(pdf);
    painter.DrawCover(cr, edition);
    cairo_show_page(cr);
    bool ok = WritePicture(painter, edition, nullptr, pages / (edition.CoverName() + ".png"), dpi);
    // The covers again under their edition's name: the targets of the dataset that tells the editions
    // apart are named after the dataset each cover selects.
    const fs::path covers = out / CatalogueEdition::CoversFolder;
    fs::create_directories(covers);
    std::error_code copied;
    fs::copy_file(pages / (edition.CoverName() + ".png"), covers / (edition.name + ".png"),
                  fs::copy_options::overwrite_existing, copied);
    ok = ok && !copied;
    for (const auto& page : edition.pages) {
        painter.DrawPage(cr, edition, page);
        cairo_show_page(cr);
        ok = WritePicture(painter, edition, &page, pages / (page.name + ".png"), dpi) && ok;
    }
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS && ok;
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(pdf);

    std::ofstream json(out / (edition.name + ".json"), std::ios::binary | std::ios::trunc);
    json << Catalogue::SceneDescription::Json(edition);
    ok = json.flush() && ok;

    // Every printed page is a target of the edition's dataset, the cover first.
    std::vector<std::string> pictures{(pages / (edition.CoverName() + ".png")).string()};
    for (const auto& page : edition.pages) pictures.push_back((pages / (page.name + ".png")).string());
    return WriteDataSet(out, edition.name, pictures, 1) && ok;
}

// A short visit of the national edition for the virtual camera (shown in file order): a blank sheet while
// the scanner opens, the cover, a blank sheet again while the page is turned, a page of wines, another
// blank sheet, then the first page with its 3-D content.
bool WriteVisit(const fs::path& out) {
    const fs::path visit = out / "visite";
    fs::create_directories(visit);
    cairo_surface_t* blank = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 620, 877);
    cairo_t* cr = cairo_create(blank);
    cairo_set_source_rgb(cr, 0.93, 0.92, 0.90);
    cairo_paint(cr);
    cairo_destroy(cr);
    bool ok = true;
    for (const char* name : {"1-vide.png", "3-vide.png", "5-vide.png"})
        ok = cairo_surface_write_to_png(blank, (visit / name).c_str()) == CAIRO_STATUS_SUCCESS && ok;
    cairo_surface_destroy(blank);
    const std::pair<const char*, const char*> copies[] = {{"national-couverture.png", "2-couverture.png"},
                                                          {"national-p03.png", "4-page.png"},
                                                          {"national-p01.png", "6-p01.png"}};
    for (const auto& [from, to] : copies) {
        std::error_code copied;
        fs::copy_file(out / "national" / from, visit / to, fs::copy_options::overwrite_existing, copied);
        ok = !copied && ok;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Lays out the fair's catalogue editions: PDF, page pictures and scene descriptions"};
    std::string out;
    std::uint64_t seed = 21;
    std::string pictos = ZEV21_PICTOS_DIR;
    double dpi = 150;
    app.add_option("--out", out, "Output folder")->required();
    app.add_option("--seed", seed, "Seed of the sample catalogue (the backend's)");
    app.add_option("--pictos", pictos, "Folder of the pictogram pictures");
    app.add_option("--dpi", dpi, "Resolution of the page pictures")->check(CLI::Range(36.0, 600.0));
    CLI11_PARSE(app, argc, argv);

    const auto wines = Backend::SampleCatalogue::Generate(seed);
    Catalogue::CataloguePainter painter(pictos);
    bool ok = true;
    std::vector<std::string> covers;
    for (const auto& edition : CatalogueEdition::Editions(wines)) {
        ok = WriteEdition(painter, edition, out, dpi) && ok;
        ok = Catalogue::PageBundles::Write(edition, out) && ok;
        covers.push_back((fs::path(out) / CatalogueEdition::CoversFolder / (edition.name + ".png")).string());
        std::cout << fmt::format("{}: {} pages\n", edition.name, edition.PageCount());
    }
    ok = WriteDataSet(fs::path(out), CatalogueEdition::CoversFolder, covers, covers.size()) && ok;
    ok = WriteVisit(out) && ok;
    if (!ok) std::cerr << "zev21-catalogue: cannot write every file under " << out << "\n";
    // The font caches cairo and fontconfig keep, given back so that a leak checker finds nothing left.
    cairo_debug_reset_static_data();
    FcFini();
    return ok ? 0 : 1;
}
