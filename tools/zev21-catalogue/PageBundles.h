#pragma once
#include <filesystem>

#include "tools/zev21-catalogue/CatalogueEdition.h"

namespace Catalogue {

// The content bundles of an edition's pages that show 3-D content instead of panels (the app's rule: "p01"
// in the name), written into the folder the backend stores in file storage, each under the name the app
// asks for: the sample content, its video screen playing a clip of the page's first wine's estate and its
// bottle opening that wine.
class PageBundles {
public:
    // False, with the reason on the error output, when a bundle could not be made or written.
    static bool Write(const CatalogueEdition& edition, const std::filesystem::path& out);
};

} // namespace Catalogue
