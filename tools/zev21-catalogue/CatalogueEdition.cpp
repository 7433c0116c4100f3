/*
 * Arranges the fair wines into the pages of two printed editions. Editions groups the wines by
 * region and holds a plan for each edition; Lay turns a plan into pages, taking wines in list
 * order, and Grid supplies the boxes they fill. The region lists hold pointers into the caller's
 * vector, and the panels are made from those pointers, so that vector must stay in place while
 * they are used. The picto keys and the price text are separate helpers that depend only on their
 * arguments.
 */
#include "tools/zev21-catalogue/CatalogueEdition.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "engine/strings/Culture.h"

namespace Catalogue {
namespace {

constexpr double Margin = 28;
constexpr double HeaderHeight = 64;
constexpr double FooterHeight = 34;
constexpr double Gap = 10;

// The order of `regions` is the order of the pages. The names are looked up as they stand among
// the wines' regions, so spelling and accents must match; a name that matches nothing gets no
// page.
struct Plan {
    const char* name;
    const char* title;
    const char* subtitle;
    int markerId;
    // Each region with its number of pages.
    std::vector<std::pair<const char*, int>> regions;
};

// Wines per page cycle through this so that neighbouring pages never look alike.
constexpr int WinesPerPage[] = {6, 8, 4, 6, 8, 6, 4, 8, 6};

// Two columns of rows filling the space between the header and the footer.
std::vector<Box> Grid(int count) {
    // `count` must be even and at least 2, as the values of WinesPerPage are: an odd count would
    // lose its last wine, and a count below 2 would divide by zero rows.
    const int rows = count / 2;
    const double top = HeaderHeight + Gap + 6;
    const double height = CatalogueEdition::PageHeight - top - FooterHeight - Gap;
    const double width = (CatalogueEdition::PageWidth - 2 * Margin - Gap) / 2;
    // n rows have n - 1 gaps between them: 8 wines make 4 rows, so three gaps come off the height
    // before it is shared out.
    const double rowHeight = (height - (rows - 1) * Gap) / rows;
    std::vector<Box> boxes;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < 2; ++col)
            boxes.push_back({Margin + col * (width + Gap), top + row * (rowHeight + Gap), width, rowHeight});
    return boxes;
}

CatalogueEdition Lay(const Plan& plan,
                     const std::map<std::string, std::vector<const Backend::SampleWine*>>& byRegion) {
    CatalogueEdition edition{plan.name, plan.title, plan.subtitle, plan.markerId, {}};
    // Counts the pages laid over the whole edition, not per region, so the cycle of page sizes and
    // the numbering run on from one region to the next.
    int pageIndex = 0;
    for (const auto& [region, pages] : plan.regions) {
        const auto found = byRegion.find(region);
        if (found == byRegion.end()) continue;
        // Restarts with each region, since it indexes that region's own list.
        std::size_t next = 0;
        for (int p = 0; p < pages; ++p, ++pageIndex) {
            const int count = WinesPerPage[pageIndex % std::size(WinesPerPage)];
            // A page is laid only when it can be filled. Ten wines starting at page index 0 give
            // one page of 6; the next would need 8, so the region ends there with 4 wines unused.
            // Breaking skips the increment, so the next region takes index 1 and no number is
            // lost.
            if (next + count > found->second.size()) break;
            CataloguePage page;
            // The number runs one ahead of the name: the first page is number 2 and ends in p01.
            page.number = pageIndex + 2;
            page.name = fmt::format("{}-p{:02}", plan.name, pageIndex + 1);
            page.heading = region;
            for (const auto& box : Grid(count)) page.panels.push_back({found->second[next++], box});
            edition.pages.push_back(std::move(page));
        }
    }
    return edition;
}

} // namespace

// The keys come out in table order, whatever the wine, so moving a row changes the order in the
// result. A medal needs both the flag and its word in `medailles`; a wine with gold and silver
// gets both keys.
std::vector<std::string> PictoKeys(const Backend::SampleWine& w) {
    const std::pair<bool, const char*> keys[] = {
        {w.pictoAperitif, "pictoFoodAperitif"},
        {w.pictoBarbecue, "pictoFoodBarbecue"},
        {w.pictoViandeRouge, "pictoFoodRedMeat"},
        {w.pictoFromage, "pictoFoodCheese"},
        {w.pictoVolaille, "pictoFoodWhiteMeat"},
        {w.pictoPoisson, "pictoFoodFish"},
        {w.pictoCrustace, "pictoFoodCrustacean"},
        {w.pictoDessert, "pictoFoodDessert"},
        {w.pictoCharcuterie, "pictoFoodDeliMeat"},
        {w.pictoGibier, "pictoFoodWildMeat"},
        {w.pictoVegan, "pictoFoodVegetable"},
        {w.pictoBio, "BioFR"},
        {w.pictoHve3, "isHve3"},
        {w.pictoVigneronIndependant, "isVigneronInde"},
        {w.pictoGuideHachette, "pictoHachette"},
        {w.pictoCoupDeCoeurHachette, "pictoCoupDeCoeur"},
        {w.pictoNuvel, "pictoNuvel"},
        {w.valcresse, "pictoValcresse"},
        {w.pictoMedailles && w.medailles.find("Or") != std::string::npos, "MedalGold"},
        {w.pictoMedailles && w.medailles.find("Argent") != std::string::npos, "MedalSilver"},
        {w.pictoMedailles && w.medailles.find("Bronze") != std::string::npos, "MedalBronze"},
    };
    std::vector<std::string> shown;
    for (const auto& [on, key] : keys)
        if (on) shown.push_back(key);
    return shown;
}

// The no-break space keeps the amount and the euro sign on one line.
std::string PriceText(double euros) {
    return Engine::Strings::Culture::French().FormatNumber(euros, 2) + "\u00A0€";
}

std::vector<CatalogueEdition> CatalogueEdition::Editions(const std::vector<Backend::SampleWine>& wines) {
    // Only fair wines are grouped, each list keeping the order of `wines`.
    std::map<std::string, std::vector<const Backend::SampleWine*>> byRegion;
    for (const auto& wine : wines)
        if (wine.InFair()) byRegion[wine.region].push_back(&wine);
    // The page counts are upper limits, since a region short of wines ends early. Five Bordeaux
    // pages from index 0 take 6 + 8 + 4 + 6 + 8 = 32 wines.
    const Plan national{"national",
                        "Foire aux vins ZEV21",
                        "Sélection nationale",
                        1,
                        {{"Bordeaux", 5},
                         {"Bourgogne", 5},
                         {"Vallée du Rhône", 5},
                         {"Val de Loire", 5},
                         {"Alsace", 3},
                         {"Languedoc-Roussillon", 4},
                         {"Provence", 3},
                         {"Sud-Ouest", 3},
                         {"Beaujolais", 3},
                         {"Champagne", 3}}};
    // Nine pages are one full cycle of WinesPerPage, so a region takes up to 56 wines here.
    // Bordeaux shares none with its 32 national ones once it has 88 fair wines; with fewer, the
    // two selections can meet in the middle.
    const Plan regional{"regional",
                        "Foire aux vins ZEV21",
                        "Sélection du Grand Ouest",
                        2,
                        {{"Val de Loire", 9}, {"Bordeaux", 9}, {"Sud-Ouest", 9}}};
    // The regional edition takes each region's wines from the other end, so that it mostly shows other
    // wines than the national one.
    auto regionalWines = byRegion;
    // The lists reversed are those of the copy; the national edition still reads `byRegion` in its
    // first order.
    for (auto& [region, list] : regionalWines) std::reverse(list.begin(), list.end());
    return {Lay(national, byRegion), Lay(regional, regionalWines)};
}

} // namespace Catalogue
