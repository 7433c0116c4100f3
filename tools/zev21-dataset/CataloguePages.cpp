/*
 * Draws numbered catalogue pages as RGB pictures from a generated list of sample wines. Page is
 * the entry point: it fills a background, then places photograph tiles, decoded bottle pictures
 * and text by fixed pixel positions, working from the top band down to the footer. The page number
 * alone decides which wines and which tiles are taken, through offsets that wrap around when a
 * list is used up. Wines keeps the generated list for the whole run, so that pages share it. Text
 * goes through Write, which reduces it to ASCII and cuts it, as the layout has no line wrapping.
 */
#include "tools/zev21-dataset/CataloguePages.h"

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/server/BottlePicture.h"
#include "engine/strings/Unicode.h"

#include <fmt/format.h>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

namespace Tools {

namespace {

constexpr std::uint64_t CatalogueSeed = 21;
// Channels are in RGB order, like the page itself; OpenCV's own file functions use BGR, so
// pictures are converted on the way in and again by whoever writes a page to a file.
const cv::Scalar Burgundy(109, 26, 54), Cream(250, 246, 240), Charcoal(43, 43, 43), Gold(201, 162, 39);
constexpr std::size_t MaxCharacters = 30;

// The Hershey fonts draw ASCII only.
std::string Printable(const std::string& text) {
    // Works byte by byte: a character that is still outside ASCII after RemoveDiacritics gives one
    // space per UTF-8 byte, so a three-byte one leaves three spaces. The cast matters where char
    // is signed, because such bytes would be negative there and pass the test.
    std::string out;
    for (char c : Engine::Strings::Unicode::RemoveDiacritics(text))
        out += static_cast<unsigned char>(c) < 0x80 ? c : ' ';
    return out;
}

// `at` is the left end of the text's baseline, not its top corner. The cut to MaxCharacters comes
// after Printable, when one byte is one character, so it cannot split one.
void Write(cv::Mat& page, const std::string& text, cv::Point at, double scale, cv::Scalar colour,
           int thickness) {
    cv::putText(page, Printable(text).substr(0, MaxCharacters), at, cv::FONT_HERSHEY_SIMPLEX, scale, colour,
                thickness, cv::LINE_AA);
}

// opencv-doc's photographs, each cut into 4 x 4 tiles; page n takes the eight tiles from 8 (n - 1) on, so
// that no two pages share any part of a picture (like the photographs of a real catalogue's pages).
constexpr const char* Photographs[] = {"aero1.jpg",
                                       "apple.jpg",
                                       "baboon.jpg",
                                       "building.jpg",
                                       "butterfly.jpg",
                                       "fruits.jpg",
                                       "home.jpg",
                                       "leuvenA.jpg",
                                       "messi5.jpg",
                                       "orange.jpg",
                                       "starry_night.jpg",
                                       "squirrel_cls.jpg",
                                       "stuff.jpg",
                                       "pca_test1.jpg",
                                       "ela_original.jpg",
                                       "aloeL.jpg",
                                       "Blender_Suzanne1.jpg",
                                       "licenseplate_motion.jpg",
                                       "basketball1.png",
                                       "chicky_512.png"};
constexpr const char* PhotoFolder = "/usr/share/doc/opencv-doc/examples/data";
// Eight tiles a page are the two of the feature plus one for each of the six wines, so
// TilesPerPage must change with WinesPerPage. Twenty photographs of 16 tiles make 320, which
// serves pages 1 to 40; index 320, the first of page 41, is the first photograph's first tile
// again.
constexpr int TilesAcross = 4, TilesPerPhoto = TilesAcross * TilesAcross, TilesPerPage = 8;

// Tile `index` of the photographs, scaled to `size`.
cv::Mat Tile(int index, cv::Size size) {
    constexpr int Count = static_cast<int>(std::size(Photographs));
    // Index 37 gives photo 37 / 16 = 2 and tile 37 % 16 = 5, which is column 1, row 1 of that
    // photograph.
    const int photo = (index / TilesPerPhoto) % Count, tile = index % TilesPerPhoto;
    const cv::Mat bgr = cv::imread(fmt::format("{}/{}", PhotoFolder, Photographs[photo]), cv::IMREAD_COLOR);
    cv::Mat out;
    // Decided for each photograph by itself: one missing file turns only its own tiles into
    // shapes. They are drawn straight in RGB, so this branch returns before the conversion below.
    if (bgr.empty()) {
        // Without opencv-doc: seeded shapes, different on every tile.
        out = cv::Mat(size, CV_8UC3, Cream);
        cv::RNG rng(static_cast<std::uint64_t>(index) * 7919 + 1);
        for (int i = 0; i < 30; ++i)
            cv::circle(out, {rng.uniform(0, size.width), rng.uniform(0, size.height)}, rng.uniform(3, 25),
                       cv::Scalar(rng.uniform(0, 255), rng.uniform(0, 255), rng.uniform(0, 255)), cv::FILLED);
        return out;
    }
    // Whole-number division leaves out up to three pixel columns and rows at the right and bottom
    // edges, which keeps each tile's rectangle inside the photograph.
    const int w = bgr.cols / TilesAcross, h = bgr.rows / TilesAcross;
    cv::Mat scaled;
    cv::resize(bgr(cv::Rect((tile % TilesAcross) * w, (tile / TilesAcross) * h, w, h)), scaled, size, 0, 0,
               cv::INTER_AREA);
    cv::cvtColor(scaled, out, cv::COLOR_BGR2RGB);
    return out;
}

const std::vector<Backend::SampleWine>& Wines() {
    // Generated on the first call and kept until the program ends, so the references that Page
    // takes into it stay valid.
    static const std::vector<Backend::SampleWine> wines = Backend::SampleCatalogue::Generate(CatalogueSeed);
    return wines;
}

} // namespace

// Two digits at least: 7 gives "catalogue_p07" and 120 gives "catalogue_p120". DataSetTool::Build
// names a target after its file, so a page saved under this name keeps it as a target.
std::string CataloguePages::TargetName(int number) { return fmt::format("catalogue_p{:02}", number); }

cv::Mat CataloguePages::Page(int number) {
    cv::Mat page(Height, Width, CV_8UC3, Cream);
    cv::rectangle(page, {0, 0, Width, 110}, Burgundy, cv::FILLED);
    Write(page, "ZEV21  Foire aux vins", {40, 75}, 1.6, Cream, 3);
    Write(page, fmt::format("page {}", number), {Width - 200, 75}, 1.2, Gold, 2);
    const auto& wines = Wines();
    auto wineAt = [&wines, number](int i) -> const Backend::SampleWine& {
        // Page 3 starts at wine 2 * 6 = 12; past the end of the list the wines start again from
        // the first.
        return wines[static_cast<std::size_t>((number - 1) * WinesPerPage + i) % wines.size()];
    };

    // The page's feature: two photographs, and its first wine described at length beside them.
    const int firstTile = (number - 1) * TilesPerPage;
    // copyTo writes through a view of the page, so the tile must have exactly the size of the
    // rectangle it goes into.
    Tile(firstTile, {205, 300}).copyTo(page(cv::Rect(30, 140, 205, 300)));
    Tile(firstTile + 1, {205, 300}).copyTo(page(cv::Rect(245, 140, 205, 300)));
    const auto& star = wineAt(0);
    int line = 175;
    for (const std::string& text :
         {star.libelle.substr(0, star.libelle.size() / 2), star.libelle.substr(star.libelle.size() / 2),
          star.domaineLibelle, star.appellation, star.cepages, star.gardeTexte, star.temperatureService}) {
        Write(page, text, {480, line}, 0.62, Charcoal, 1);
        line += 34;
    }
    Write(page, fmt::format("{:.2f} EUR", star.prixVente), {480, line + 20}, 1.3, Burgundy, 3);

    // Three cells across and two down: wine 4 lands at x = 300, y = 860. The lowest price is then
    // written at 1180, above the footer band that starts at 1213.
    const int cellW = Width / 3, top = 480, cellH = 380;
    for (int i = 0; i < WinesPerPage; ++i) {
        const auto& wine = wineAt(i);
        // The bottle the backend serves for the wine, with its label.
        const std::string png = Backend::BottlePicture::Png(
            {wine.domaineLibelle, wine.appellation, wine.millesime, wine.couleur, wine.ean});
        cv::Mat bottle;
        // Bytes that cannot be decoded give an empty picture, on which cvtColor throws, so no page
        // comes out with a bottle missing.
        cv::cvtColor(cv::imdecode(std::vector<std::uint8_t>(png.begin(), png.end()), cv::IMREAD_COLOR),
                     bottle, cv::COLOR_BGR2RGB);
        cv::resize(bottle, bottle, {120, 240}, 0, 0, cv::INTER_AREA);
        const int x = (i % 3) * cellW, y = top + (i / 3) * cellH;
        bottle.copyTo(page(cv::Rect(x + 10, y, 120, 240)));
        Tile(firstTile + 2 + i, {150, 110}).copyTo(page(cv::Rect(x + 140, y + 5, 150, 110)));
        int textLine = y + 145;
        for (const std::string& text : {wine.domaineLibelle, wine.appellation, wine.millesime})
            Write(page, text, {x + 140, textLine}, 0.45, Charcoal, 1), textLine += 26;
        Write(page, wine.libelle, {x + 10, y + 275}, 0.55, Charcoal, 1);
        Write(page, fmt::format("{:.2f} EUR", wine.prixVente), {x + 10, y + 320}, 0.9, Burgundy, 2);
    }
    cv::rectangle(page, {0, Height - 60, Width, 60}, Burgundy, cv::FILLED);
    Write(page, fmt::format("Catalogue ZEV21 - {}", number), {40, Height - 20}, 0.9, Cream, 2);
    return page;
}

} // namespace Tools
