/*
 * Lets a button of the panel drop the current catalogue by asking the flow to reset, when a flow
 * exists.
 */
#include "app/ar/Catalogue/Panels/ExperienceRunScreenController.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "engine/core/Log.h"

void ExperienceRunScreenController::OnResetScanCatalogueExperience() {
    Engine::Log::Info("Change Catalogue ! ");
    if (auto* flow = ScanCatalogueManager::Instance()) flow->ResetScanCatalogueExperience();
}
