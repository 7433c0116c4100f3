#pragma once
#include "app/ar/Managers/ScanCatalogueHooks.h"
#include "app/ar/Managers/ScanType.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Managers {

// Holds the scan mode and switches the scene objects of each mode.
class ScanTypeManager : public Helpers::Singletons::SceneSingleton<ScanTypeManager> {
public:
    using ScanType = Managers::ScanType;
    static constexpr double InitialDelay = 0.5;

    ScanType CurrentScanType = ScanType::Cloud;
    Engine::Event<ScanType> onScanTypeChanged;
    Engine::WeakRef<Engine::SceneObject> cloudRecoObject;
    ScanCatalogueHooks deviceRecoObject;
    Engine::WeakRef<Engine::SceneObject> barCodeObject;

    void SelectCloudReco();
    // Nothing when already in this mode.
    void SelectDeviceReco();
    void SelectBarCode();
    void EnableBarCode(bool enable);
    Engine::Routine DelaySelectCloudReco(double time);

protected:
    void OnStart() override;

private:
    void LeaveDevice();
    void DisplayScanner();
    void Select(ScanType type);

    bool _modeChosen = false; // a mode was selected since the scene appeared
};

} // namespace Managers
