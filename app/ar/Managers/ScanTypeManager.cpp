/*
 * Moves the scene between label, catalogue-page and barcode scanning. Each selection switches the
 * scene objects, leaves or starts the page flow through its hooks, and ends in Select, which
 * stores the mode and announces it. The stored mode must stay the old one until then, because
 * LeaveDevice and the start hook read it.
 */
#include "app/ar/Managers/ScanTypeManager.h"

#include "app/ar/Managers/ArManager.h"
#include "app/ar/Managers/CloudRecoManager.h"
#include "app/gui/Screen/Base/Screen.h"

namespace Managers {

namespace {
void SetActive(Engine::WeakRef<Engine::SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}
} // namespace

void ScanTypeManager::OnStart() { StartRoutine(DelaySelectCloudReco(InitialDelay)); }

Engine::Routine ScanTypeManager::DelaySelectCloudReco(double time) {
    // The wait gives the user time to choose, which _modeChosen records.
    co_await Engine::Seconds{time};
    // A mode the user picked meanwhile stays: the label mode is only where the scene starts.
    if (!_modeChosen) SelectCloudReco();
}

void ScanTypeManager::SelectCloudReco() {
    SetActive(cloudRecoObject, true);
    LeaveDevice();
    SetActive(barCodeObject, false);
    DisplayScanner();
    Select(ScanType::Cloud);
}

void ScanTypeManager::SelectDeviceReco() {
    if (CurrentScanType == ScanType::Device) return;
    if (auto* cloud = CloudRecoManager::Instance()) cloud->SelectCloudReco(false);
    SetActive(cloudRecoObject, false);
    SetActive(barCodeObject, false);
    // Receives the mode being left, so this must come before Select overwrites it.
    if (deviceRecoObject.onStartScanCatalogueExperience)
        deviceRecoObject.onStartScanCatalogueExperience(CurrentScanType);
    Select(ScanType::Device);
}

void ScanTypeManager::SelectBarCode() {
    SetActive(cloudRecoObject, false);
    LeaveDevice();
    SetActive(barCodeObject, true);
    DisplayScanner();
    Select(ScanType::BarCode);
}

void ScanTypeManager::EnableBarCode(bool enable) { SetActive(barCodeObject, enable); }

void ScanTypeManager::LeaveDevice() {
    // The hook is called only when page scanning is really being left.
    if (CurrentScanType == ScanType::Device && deviceRecoObject.onDisableScanCatalogue)
        deviceRecoObject.onDisableScanCatalogue();
}

void ScanTypeManager::DisplayScanner() {
    if (auto* ar = ArManager::Instance(); ar && ar->scanner) ar->scanner->Display(true);
}

void ScanTypeManager::Select(ScanType type) {
    // Stored before the event, so listeners reading CurrentScanType see the new mode.
    CurrentScanType = type;
    _modeChosen = true;
    onScanTypeChanged.Invoke(type);
}

} // namespace Managers
