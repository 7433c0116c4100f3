#pragma once
#include "app/ar/Catalogue/Panels/ScanCatalogueScreenController.h"

#include <string>

namespace Engine {
class Text;
}

// The identification panel: which page of the catalogue to scan first.
class ScanCatalogueIdentificationController : public ScanCatalogueScreenController {
public:
    Engine::WeakRef<Engine::Text> pageToScanTitle;
    Engine::WeakRef<Engine::Text> pageToScanParagraph;

    void UpdatePageToScan(int page);
    static std::string GetTitle(int page);
    static std::string GetParagraph(int page);
};
