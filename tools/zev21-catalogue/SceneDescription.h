#pragma once
#include <string>

#include "tools/zev21-catalogue/CatalogueEdition.h"

namespace Catalogue {

// The scene description of an edition: for each wine page, one panel record per wine, placed over the wine
// where it is printed. Positions are in hundredths of the page's width, from the page's centre, x to the
// right and y up, as the image target's own frame has them.
class SceneDescription {
public:
    static std::string Json(const CatalogueEdition& edition);
    // One panel record's JSON text, as a content string holds it.
    static std::string PanelJson(const WinePanel& panel);
};

} // namespace Catalogue
