#pragma once
#include "app/ar/Managers/ScanType.h"

#include <functional>

namespace Managers {

// What the mode switch asks of the catalogue-page scanning flow: leave it, or start it remembering the mode
// it came from. Either may be unset while that flow is not in the scene.
struct ScanCatalogueHooks {
    std::function<void()> onDisableScanCatalogue;
    std::function<void(ScanType previousScanType)> onStartScanCatalogueExperience;
};

} // namespace Managers
