#pragma once
#include <string>
#include <vector>

#include "backend/catalogue/SampleWine.h"

namespace Catalogue {

// A price as printed and as the panels show it: "12,90 €".
std::string PriceText(double euros);

// The keys of a wine's pictograms (their file names), in the order the app shows them: food pairings
// ("pictoFood…") first, then labels and guides.
std::vector<std::string> PictoKeys(const Backend::SampleWine& wine);

// A rectangle on the page, in points from the page's top-left corner.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
};

// One wine where it is printed.
struct WinePanel {
    const Backend::SampleWine* wine = nullptr;
    Box box;
};

struct CataloguePage {
    std::string name;    // the image target's name: edition + "-p" + two digits
    std::string heading; // the region of its wines
    int number = 0;      // printed page number (the cover is 1)
    std::vector<WinePanel> panels;
};

// One printed edition: a cover carrying its coded marker, then pages of 4 to 8 wines grouped by region.
struct CatalogueEdition {
    std::string name; // "national", also the prefix of its page names and its dataset's name
    std::string title;
    std::string subtitle;
    int markerId = 0;
    std::vector<CataloguePage> pages;

    std::string CoverName() const { return name + "-couverture"; }
    int PageCount() const { return static_cast<int>(pages.size()) + 1; }

    // The folder of the covers named after their edition, and the dataset made of them.
    static constexpr const char* CoversFolder = "couvertures";
    static constexpr double PageWidth = 595.28;  // A4, in points
    static constexpr double PrintedWidth = 0.21; // metres, the image targets' width
    static constexpr double PageHeight = 841.89;

    // The fair's two editions, from the sample catalogue (wines outside the fair are left out).
    static std::vector<CatalogueEdition> Editions(const std::vector<Backend::SampleWine>& wines);
};

} // namespace Catalogue
