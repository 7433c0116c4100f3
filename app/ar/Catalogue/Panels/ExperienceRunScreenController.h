#pragma once
#include "app/ar/Catalogue/Panels/ScanCatalogueScreenController.h"

// The panel over the tracked pages, with the change-catalogue button.
class ExperienceRunScreenController : public ScanCatalogueScreenController {
public:
    void OnResetScanCatalogueExperience();
};
