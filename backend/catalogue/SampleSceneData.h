#pragma once
#include "backend/catalogue/SampleWine.h"

#include <string>
#include <vector>

namespace Backend {

// The scene description of the sample catalogue's pages: for each page, a 3-D panel per wine of the fair
// printed on it, in a column down the page's right side, the wine's mark when it has one, else its price.
class SampleSceneData {
public:
    static constexpr int WinesPerPage = 3;

    // One element per page name, its wines taken in order from the fair's wines of `wines`.
    static std::string Json(const std::vector<SampleWine>& wines, const std::vector<std::string>& pages);
};

} // namespace Backend
