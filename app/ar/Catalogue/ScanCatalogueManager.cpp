/*
 * Drives the catalogue flow as a state machine: Enter sets the new state, shows its panels and
 * hides the others. Starting leads to the marker or, with a remembered name, to loading. A load
 * has two steps, fetching the files and then loading the dataset, each answered by a callback.
 * Reset and disable are routines that wait until the old targets are gone, and a new start, reset
 * or disable first stops the running ones. The remembered name is shared through the preferences
 * with the target handlers, which write it; a failed load overwrites it through Forget.
 */
#include "app/ar/Catalogue/ScanCatalogueManager.h"

#include "app/ar/Catalogue/Panels/ScanCatalogueScreenController.h"
#include "app/ar/ImageTargets/ImageTargetManager.h"
#include "app/ar/Managers/ArManager.h"
#include "app/ar/Managers/ScanTypeManager.h"
#include "app/core/Static/AppData.h"
#include "app/gui/Screen/ArScene/ScannerScreen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/gui/ToastSystem/ToastManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

constexpr float ToastSeconds = 1.5f;

std::string Remembered() {
    return Engine::Preferences::Current().GetString(Static::AppData::DatasetPreviouslySelectedKey);
}

void ShowToast(std::shared_ptr<ToastSystem::Models::Toast> toast) {
    if (auto* toasts = ToastSystem::ToastManager::Instance()) toasts->DisplayToast(toast);
}

} // namespace

ScanCatalogueManager* ScanCatalogueManager::Instance() {
    // The flow is the scan content host seen as its concrete type. The cast gives null when there
    // is no host or it is of another kind, so callers have to check.
    return dynamic_cast<ScanCatalogueManager*>(ScanContentHost::Instance());
}

void ScanCatalogueManager::OnCreate() {
    Engine::Log::Info("<color=green>DataSet Previously Loaded = " + Remembered() + "</color>");
}

// The scene begins as after a reset: unload, then the marker state in Device mode or a disabled
// flow in the others.
void ScanCatalogueManager::OnStart() { StartRoutine(ResetRoutine()); }

void ScanCatalogueManager::OnUpdate() {
    if (InDeviceMode())
        for (const auto& screen : scanCatalogueScreenControllersList)
            if (screen && screen->screenScanCatalogueState == currentScanCatalogueState) screen->OnExecute();
    // Applied on each update whatever the mode, so changing `loading` is enough to show or hide
    // the overlay.
    if (canvasScanCatalogueLoader) canvasScanCatalogueLoader->SetEnabled(loading);
}

bool ScanCatalogueManager::InDeviceMode() {
    auto* modes = Managers::ScanTypeManager::Instance();
    return modes && modes->CurrentScanType == Managers::ScanType::Device;
}

bool ScanCatalogueManager::TargetsGone() {
    auto* targets = ImageTargetManager::Instance();
    // A missing manager counts as gone; otherwise the routines waiting on this would not end.
    return !targets || targets->GetSceneObject().GetChildCount() == 0;
}

void ScanCatalogueManager::Forget() {
    Engine::Preferences::Current().SetString(Static::AppData::DatasetPreviouslySelectedKey, "");
}

void ScanCatalogueManager::OnStartScanCatalogueExperience() {
    // A new entry takes over from a disable still waiting for its unload: the targets this entry loads
    // would keep that wait from ever ending.
    StopAllRoutines();
    const std::string name = Remembered();
    if (name.empty())
        MarkerEnter();
    else
        LoadDataSetEnter(name);
}

void ScanCatalogueManager::OnDisableScanCatalogue() {
    // Stops a reset still waiting for its unload, which could otherwise enter the marker state
    // after the disable.
    StopAllRoutines();
    StartRoutine(DisableRoutine());
}

void ScanCatalogueManager::ResetScanCatalogueExperience() {
    StopAllRoutines();
    StartRoutine(ResetRoutine());
}

void ScanCatalogueManager::LeaveScanCatalogue() {
    auto* modes = Managers::ScanTypeManager::Instance();
    if (!modes) return;
    // Selects the mode that was active before; a value outside these cases changes nothing.
    switch (previousScanType) {
    case Managers::ScanType::Cloud:
        modes->SelectCloudReco();
        break;
    case Managers::ScanType::Device:
        modes->SelectDeviceReco();
        break;
    case Managers::ScanType::BarCode:
        modes->SelectBarCode();
        break;
    }
}

void ScanCatalogueManager::Enter(ScanCatalogueState state) {
    // Both are set before the panels are called, so a panel's OnEnter already finds the new state.
    // The overlay then stays up until the entering method or the outcome of the load clears
    // `loading`.
    currentScanCatalogueState = state;
    loading = true;
    Engine::Log::Info("<color=yellow> Enter in " + std::string(StateName(state)) + "state</color>");
    // A copy: a panel's entry may register or drop panels.
    const auto screens = scanCatalogueScreenControllersList;
    // Goes in order of registration, so the new panel may show before the old one hides. Several
    // panels can share a state, and entries whose panel no longer exists are skipped.
    for (const auto& screen : screens) {
        if (!screen) continue;
        if (screen->screenScanCatalogueState == state) {
            screen->OnDisplay();
            screen->OnEnter();
        } else {
            screen->OnHide();
        }
    }
}

void ScanCatalogueManager::MarkerEnter() {
    Enter(ScanCatalogueState::Marker);
    EnableBackground(false);
    // Waiting for a marker loads nothing, so the overlay raised by Enter is taken down at once.
    loading = false;
    if (markerObject) markerObject->SetActive(true);
}

void ScanCatalogueManager::ScanEnter(const std::string& _dataSetName) {
    Enter(ScanCatalogueState::Scan);
    if (auto* targets = ImageTargetManager::Instance()) {
        // The answer may come after this object is gone; the weak reference then makes the
        // callback do nothing.
        Engine::WeakRef<ScanCatalogueManager> self(this);
        targets->LoadDataSetAssetFromApi(_dataSetName, [self](bool response, const std::string& name) {
            if (self) self->DataSetScanReceive(response, name);
        });
    }
    EnableBackground(false);
}

void ScanCatalogueManager::LoadDataSetEnter(const std::string& _dataSetName) {
    Enter(ScanCatalogueState::LoadDataSet);
    if (auto* targets = ImageTargetManager::Instance()) {
        Engine::WeakRef<ScanCatalogueManager> self(this);
        targets->LoadDataSetAssetFromApi(_dataSetName, [self](bool response, const std::string& name) {
            if (self) self->OnDataSetCatalogueReceive(response, name);
        });
        // Requested beside the dataset and without a callback: the outcome reported by the flow
        // rests on the dataset alone.
        targets->LoadJsonCatalogueFromApi(_dataSetName);
    }
    EnableBackground(false);
}

void ScanCatalogueManager::ExperienceRunEnter() {
    Enter(ScanCatalogueState::ExperienceRun);
    if (auto* ar = Managers::ArManager::Instance(); ar && ar->scanner) ar->scanner->Display(true);
    loading = false;
}

// First answer for a chosen catalogue: its files were fetched or not. Through Received, a success
// leads to the load itself and then to OnDataSetCatalogueIsLoaded.
void ScanCatalogueManager::OnDataSetCatalogueReceive(bool _response, const std::string& _dataSetName) {
    Engine::Log::Info(std::string("<color=blue>Response from ImageTargetManager = ") +
                      (_response ? "True" : "False") + "</color>");
    Received(_response, _dataSetName, ImageTargetType::AssetBundle,
             &ScanCatalogueManager::OnDataSetCatalogueIsLoaded, "impossible de charger le catalogue");
}

// Second answer: takes the overlay down and hands the outcome to the listeners, such as the panel
// that reports it. The state is left as it is either way; tracking pages takes a separate call of
// ExperienceRunEnter.
void ScanCatalogueManager::OnDataSetCatalogueIsLoaded(bool response) {
    loading = false;
    if (!response) {
        Engine::Log::Error("<color=red>DataSet isn't loaded</color>");
        // Done before the event is raised, so a listener that starts the flow again does not read
        // the failing name back.
        Forget();
        if (!onDataSetLoaded.HasListeners()) Engine::Log::Error("<color=red>onDataSetLoaded is null</color>");
        onDataSetLoaded.Invoke(false);
        return;
    }
    onDataSetLoaded.Invoke(true);
}

void ScanCatalogueManager::DataSetScanReceive(bool _response, const std::string& _dataSetName) {
    Received(_response, _dataSetName, ImageTargetType::DataSetLoader,
             &ScanCatalogueManager::DataSetScanIsLoaded, "Impossible de charger le catalogue");
}

// Step shared by both kinds of load. `isLoaded` is the member that gets the result:
// DataSetScanIsLoaded for the cover dataset, OnDataSetCatalogueIsLoaded for a chosen catalogue. It
// is not called when the fetch failed; the error toast is shown instead.
void ScanCatalogueManager::Received(bool response, const std::string& dataSetName, ImageTargetType type,
                                    void (ScanCatalogueManager::*isLoaded)(bool), const char* errorText) {
    Engine::WeakRef<ScanCatalogueManager> self(this);
    if (response) {
        if (auto* targets = ImageTargetManager::Instance())
            targets->LoadDataSetAssetFromXml(dataSetName, type, [self, isLoaded](bool loaded) {
                // A call through a member pointer needs the plain pointer, hence Get().
                if (self) (self.Get()->*isLoaded)(loaded);
            });
        return;
    }
    Engine::Log::Info("Dataset not receive from Api");
    Forget();
    OnError(errorText, [self] {
        if (self) self->ResetScanCatalogueExperience();
    });
}

// Second answer for the cover dataset. On failure the flow resets by itself, so this toast carries
// no button, unlike the one for a failed fetch.
void ScanCatalogueManager::DataSetScanIsLoaded(bool response) {
    loading = false;
    if (response) {
        Engine::Log::Info("<color=green>DataSet loaded</color>");
        return;
    }
    Engine::Log::Error("<color=red>DataSet isn't loaded</color>");
    OnError("Impossible de charger le catalogue");
    Forget();
    ResetScanCatalogueExperience();
}

// Asks for the unload, then waits until no target object is left, so that identification does not
// begin among the old targets.
Engine::Routine ScanCatalogueManager::ResetRoutine() {
    loading = true;
    if (auto* targets = ImageTargetManager::Instance()) targets->UnloadCurrentImageTargetList();
    co_await Engine::Until{[] { return TargetsGone(); }};
    loading = false;
    // Read after the wait, as the mode can have changed meanwhile; outside Device mode the flow
    // shuts down instead.
    if (InDeviceMode())
        MarkerEnter();
    else
        StartRoutine(DisableRoutine());
}

Engine::Routine ScanCatalogueManager::DisableRoutine() {
    // Set before the wait, so the panels of the old state stop executing and SelectMarkerHandler
    // refuses a marker found meanwhile.
    currentScanCatalogueState = ScanCatalogueState::None;
    loading = true;
    Engine::Log::Info("<color=yellow> Start to disable Scan catalogue </color>");
    // The marker would otherwise go on identifying catalogues in the other modes.
    if (markerObject) markerObject->SetActive(false);
    if (auto* targets = ImageTargetManager::Instance()) targets->UnloadCurrentImageTargetList();
    co_await Engine::Until{[] { return TargetsGone(); }};
    // If Device mode came back during the wait, the panels are left as they are for the next Enter
    // to sort out.
    if (!InDeviceMode())
        for (const auto& screen : scanCatalogueScreenControllersList)
            if (screen) screen->OnHide();
    loading = false;
    Engine::Log::Info("<color=blue> Catalogue Disabled </color>");
}

void ScanCatalogueManager::RegisterScreen(ScanCatalogueScreenController& screenController) {
    // Compared by identity, so a panel registering twice is stored once and gets one OnExecute per
    // frame.
    const bool known = std::ranges::any_of(scanCatalogueScreenControllersList, [&](const auto& screen) {
        return screen.Get() == &screenController;
    });
    if (known) return;
    scanCatalogueScreenControllersList.emplace_back(&screenController);
    Engine::Log::Info("<color=blue> Register " + screenController.GetSceneObject().GetName() +
                      "screen </color>");
}

void ScanCatalogueManager::UpdateProgress(int _newvalue) {
    if (!percentageText) return;
    percentageText->SetText(_newvalue == 100 ? "" : std::to_string(_newvalue) + "%");
}

void ScanCatalogueManager::OnError(const std::string& _errorText) {
    ShowToast(
        ToastSystem::Models::Toast::Create(_errorText, ToastSeconds, ToastSystem::Models::ToastType::Error));
}

void ScanCatalogueManager::OnError(const std::string& _errorText, std::function<void()> buttonAction) {
    ShowToast(ToastSystem::Models::Toast::Create(_errorText, "Annuler", std::move(buttonAction), ToastSeconds,
                                                 ToastSystem::Models::ToastType::Error));
}

void ScanCatalogueManager::OnSucess(const std::string& _successText) {
    ShowToast(ToastSystem::Models::Toast::Create(_successText, ToastSeconds,
                                                 ToastSystem::Models::ToastType::Success));
}

void ScanCatalogueManager::EnableBackground(bool enabled) {
    if (ScannerScreen) ScannerScreen->EnableBackground(enabled);
}

bool ScanCatalogueManager::OnItemClick(Engine::SceneObject& tapped) {
    // The result tells the caller whether anyone listens: without a listener nothing is raised and
    // false comes back.
    if (!onItemClick.HasListeners()) return false;
    onItemClick.Invoke(tapped);
    return true;
}

bool ScanCatalogueManager::OnItemClickEan(const std::string& ean) {
    // Same contract as for a touched object, with the EAN as the payload.
    if (!onItemClickEan.HasListeners()) return false;
    onItemClickEan.Invoke(ean);
    return true;
}
