/*
 * Checks the catalogue's layout as data, as a scene description and as drawn pixels. The data
 * tests walk the editions' pages and panels, comparing them with fixed limits and with the JSON
 * made from them. The drawing tests render covers and pages in memory through Draw, then look for
 * markers, edges and differences between pages. All but the price test read the editions shared by
 * the fixture.
 */
#include "backend/catalogue/SampleCatalogue.h"
#include "engine/json/JsonDocument.h"
#include "tests/tools/zev21-catalogue/EditionsFixture.h"
#include "tools/zev21-catalogue/CatalogueEdition.h"
#include "tools/zev21-catalogue/CataloguePainter.h"
#include "tools/zev21-catalogue/SceneDescription.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <opencv2/aruco.hpp>
#include <opencv2/imgproc.hpp>

#include <cctype>
#include <map>
#include <set>

namespace {

using Catalogue::CatalogueEdition;

class CatalogueLayout : public Testing::EditionsFixture {
protected:
    // A page drawn at the pictures' resolution, in grey levels.
    static cv::Mat Draw(const CatalogueEdition& edition, const Catalogue::CataloguePage* page,
                        double dpi = 150) {
        // Page sizes are in points of 1/72 inch, so 150 dpi scales by about 2.08 and 36 dpi by
        // 0.5.
        const double scale = dpi / 72.0;
        // Adding 0.5 before the cast rounds to the nearest pixel.
        const int w = static_cast<int>(CatalogueEdition::PageWidth * scale + 0.5),
                  h = static_cast<int>(CatalogueEdition::PageHeight * scale + 0.5);
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, scale, scale);
        Catalogue::CataloguePainter painter(ZEV21_PICTOS_DIR);
        // A null page asks for the cover.
        page ? painter.DrawPage(cr, edition, *page) : painter.DrawCover(cr, edition);
        // A cairo context keeps its first error and ignores later drawing, so one check at the end
        // covers the whole page.
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << "a drawing error blanks the rest of the page";
        cairo_destroy(cr);
        // Pending drawing must reach the surface's memory before its pixels are read directly.
        cairo_surface_flush(surface);
        // This matrix only wraps the surface's pixels, so the surface must live until the
        // conversion below is done. The stride is passed because cairo may pad its rows.
        cv::Mat bgra(h, w, CV_8UC4, cairo_image_surface_get_data(surface),
                     cairo_image_surface_get_stride(surface));
        cv::Mat grey;
        cv::cvtColor(bgra, grey, cv::COLOR_BGRA2GRAY);
        // The grey picture has its own memory by now and outlives the surface.
        cairo_surface_destroy(surface);
        return grey;
    }
};

TEST_F(CatalogueLayout, TwoEditionsOfTheirSizeWithFourToEightWinesAPage) {
    // Stops the test here on a wrong count, since the loop below indexes both editions.
    ASSERT_EQ(editions->size(), 2u);
    struct Expected {
        const char* name;
        int markerId, minPages, maxPages;
    };
    const Expected expected[] = {{"national", 1, 32, 40}, {"regional", 2, 24, 32}};
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& edition = (*editions)[i];
        SCOPED_TRACE(edition.name);
        EXPECT_EQ(edition.name, expected[i].name);
        EXPECT_EQ(edition.markerId, expected[i].markerId);
        EXPECT_GE(edition.PageCount(), expected[i].minPages);
        EXPECT_LE(edition.PageCount(), expected[i].maxPages);
        // Fresh sets for each edition: a wine may appear in both, but only once in each.
        std::set<std::string> names, eans;
        // "<edition>-pNN"
        const std::string prefix = edition.name + "-p";
        // Accepts exactly two digits after the prefix: "national-p07" passes, "national-p7" and
        // "national-p100" do not. The length is compared first, so the two character reads stay in
        // range. The cast is needed because isdigit is undefined for negative values.
        const auto isPageName = [&prefix](const std::string& name) {
            return name.size() == prefix.size() + 2 && name.starts_with(prefix) &&
                   std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
                   std::isdigit(static_cast<unsigned char>(name[prefix.size() + 1]));
        };
        for (std::size_t p = 0; p < edition.pages.size(); ++p) {
            const auto& page = edition.pages[p];
            EXPECT_TRUE(isPageName(page.name)) << page.name;
            // Index 0 must carry number 2, index 1 number 3, and so on.
            EXPECT_EQ(page.number, static_cast<int>(p) + 2) << "the cover is page 1";
            // The insertion reports false for a name already in the set, which exposes duplicates.
            EXPECT_TRUE(names.insert(page.name).second) << page.name << " twice";
            EXPECT_GE(page.panels.size(), 4u) << page.name;
            EXPECT_LE(page.panels.size(), 8u) << page.name;
            for (const auto& panel : page.panels) {
                EXPECT_TRUE(panel.wine->InFair()) << panel.wine->ean;
                // Every panel must match the heading, so a page holds a single region.
                EXPECT_EQ(panel.wine->region, page.heading);
                EXPECT_TRUE(eans.insert(panel.wine->ean).second) << panel.wine->ean << " printed twice";
                const auto& b = panel.box;
                EXPECT_TRUE(b.x >= 0 && b.y >= 0 && b.x + b.width <= CatalogueEdition::PageWidth &&
                            b.y + b.height <= CatalogueEdition::PageHeight)
                    << page.name << " has a panel off the page";
            }
        }
        EXPECT_TRUE(names.contains(edition.name + "-p01")) << "the page that gets 3-D content";
    }
}

TEST_F(CatalogueLayout, TheSceneDescriptionPlacesEachWineOverItsPanel) {
    for (const auto& edition : *editions) {
        SCOPED_TRACE(edition.name);
        const auto json = Engine::Json::JsonDocument::Parse(Catalogue::SceneDescription::Json(edition));
        ASSERT_TRUE(json.Ok()) << json.Error();
        auto elements = json["sceneElements"];
        // One element for each wine page, in page order. The asserts on sizes keep the indexing
        // below in range.
        ASSERT_EQ(elements.Size(), edition.pages.size());
        for (std::size_t p = 0; p < edition.pages.size(); ++p) {
            const auto& page = edition.pages[p];
            EXPECT_EQ(elements[p]["imageTargetName"].GetString(), page.name);
            auto content = elements[p]["content"];
            ASSERT_EQ(content.Size(), page.panels.size()) << page.name;
            for (std::size_t i = 0; i < page.panels.size(); ++i) {
                // The panel record is a string inside the outer document, so it needs a parse of
                // its own.
                const auto panel = Engine::Json::JsonDocument::Parse(content[i].GetString());
                ASSERT_TRUE(panel.Ok()) << "each content string is a panel record's JSON text";
                const auto& wine = *page.panels[i].wine;
                EXPECT_EQ(panel["ean"].GetString(), wine.ean);
                EXPECT_EQ(panel["winePrice"].GetString(), Catalogue::PriceText(wine.prixVente));
                EXPECT_EQ(panel["region"].GetString(), wine.region);
                const auto pictos = Catalogue::PictoKeys(wine);
                // The first food key is the one expected, and a wine with none must give an empty
                // string.
                const auto food =
                    std::ranges::find_if(pictos, [](const auto& k) { return k.starts_with("pictoFood"); });
                EXPECT_EQ(panel["accord"].GetString(), food == pictos.end() ? "" : *food) << wine.ean;
                // Hundredths of the page's width from its centre, y up: a left column panel has x < 0, a
                // panel in the top half y > 0.
                const auto& b = page.panels[i].box;
                const auto x = panel["position"]["x"].GetInt(), y = panel["position"]["y"].GetInt();
                // Comparing the two conditions as booleans checks both directions: a panel centred
                // left of the middle must have a negative x, and any other must not.
                EXPECT_EQ(x < 0, b.x + b.width / 2 < CatalogueEdition::PageWidth / 2);
                // The page's own y runs downwards, so a centre above the middle has the smaller
                // page y but a positive scene y.
                EXPECT_EQ(y > 0, b.y + b.height / 2 < CatalogueEdition::PageHeight / 2);
                // The unit is a hundredth of the width, so 50 is the distance from the centre to a
                // side edge. The y bound is in the same unit.
                EXPECT_LE(std::abs(x), 50);
                EXPECT_LE(std::abs(y), 71);
            }
        }
    }
}

TEST(CataloguePrices, AreWrittenTheFrenchWay) {
    struct Case {
        double euros;
        const char* text;
    };
    // The cases cover padding to two decimals, a whole amount and a grouped thousand. Both the
    // group separator and the gap before the euro sign are non-breaking spaces, so an ordinary
    // space would fail.
    const Case cases[] = {{12.9, "12,90\u00A0€"}, {4, "4,00\u00A0€"}, {1249.5, "1\u00A0249,50\u00A0€"}};
    for (const auto& c : cases) EXPECT_EQ(Catalogue::PriceText(c.euros), c.text);
}

TEST_F(CatalogueLayout, EachCoverCarriesTheMarkerOfItsEdition) {
    // Detection only knows the markers of this dictionary, so the covers must be drawn from the
    // same one.
    const auto dictionary = cv::aruco::getPredefinedDictionary(cv::aruco::DICT_5X5_100);
    for (const auto& edition : *editions) {
        SCOPED_TRACE(edition.name);
        std::vector<std::vector<cv::Point2f>> corners;
        std::vector<int> ids;
        cv::aruco::detectMarkers(Draw(edition, nullptr), dictionary, corners, ids);
        // Exactly one marker is required before its id is read.
        ASSERT_EQ(ids.size(), 1u);
        EXPECT_EQ(ids[0], edition.markerId);
    }
    // A wine page carries no marker, so a page is never taken for a cover.
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    // Uses the second wine page of the first edition as the sample.
    cv::aruco::detectMarkers(Draw(editions->front(), &editions->front().pages[1]), dictionary, corners, ids);
    EXPECT_TRUE(ids.empty());
}

TEST_F(CatalogueLayout, PagesAreTexturedAndDistinct) {
    const auto& edition = editions->front();
    std::vector<cv::Mat> pages;
    // Three pages at 36 dpi are enough here and keep the pictures small.
    for (std::size_t p = 0; p < 3; ++p) pages.push_back(Draw(edition, &edition.pages[p], 36));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        cv::Mat edges;
        // The check below wants more than one pixel in twenty to be an edge.
        cv::Canny(pages[p], edges, 50, 150);
        // Text and pictures everywhere: a tracker needs detail over most of the page.
        EXPECT_GT(cv::countNonZero(edges), pages[p].total() / 20) << edition.pages[p].name;
        // Starting from earlier pages only, each pair is compared once. The L1 norm divided by the
        // pixel count is the mean grey difference, which must exceed 5 on the 0 to 255 scale.
        for (std::size_t q = 0; q < p; ++q)
            EXPECT_GT(cv::norm(pages[p], pages[q], cv::NORM_L1) / pages[p].total(), 5.0)
                << edition.pages[p].name << " and " << edition.pages[q].name << " look alike";
    }
}

} // namespace
