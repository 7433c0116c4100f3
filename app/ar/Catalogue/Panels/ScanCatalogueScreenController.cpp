/*
 * Ties a panel to the catalogue flow: on start it finds its canvas and registers, after which the
 * flow calls back to show, hide and enter it.
 */
#include "app/ar/Catalogue/Panels/ScanCatalogueScreenController.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

void ScanCatalogueScreenController::OnStart() {
    if (!screenCatalogueCanvas) screenCatalogueCanvas = GetComponent<Engine::Canvas>();
    RegisterToScanCatalogueManager();
}

void ScanCatalogueScreenController::RegisterToScanCatalogueManager() {
    if (auto* flow = ScanCatalogueManager::Instance()) flow->RegisterScreen(*this);
}

// Switches the canvas rather than the object, so a hidden panel stays registered and can be shown
// again.
void ScanCatalogueScreenController::OnDisplay() {
    if (screenCatalogueCanvas) screenCatalogueCanvas->SetEnabled(true);
    Engine::Log::Info("Display = " + GetSceneObject().GetName());
}

void ScanCatalogueScreenController::OnHide() {
    if (screenCatalogueCanvas) screenCatalogueCanvas->SetEnabled(false);
    Engine::Log::Info("Hide = " + GetSceneObject().GetName());
}

void ScanCatalogueScreenController::OnEnter() {
    Engine::Log::Info("Enter : " + std::string(StateName(screenScanCatalogueState)));
}
