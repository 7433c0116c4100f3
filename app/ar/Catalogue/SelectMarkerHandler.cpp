/*
 * Turns a found coded marker into a catalogue choice: the decoded number is looked up, the name
 * stored, and the flow started, which reads the name back from the preferences. A check that fails
 * leaves the flow as it was.
 */
#include "app/ar/Catalogue/SelectMarkerHandler.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/Catalogue/TargetFound.h"
#include "app/ar/ImageTargets/CodedMarkerTarget.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

void SelectMarkerHandler::OnStart() {
    OnTargetFound(*this, [this] { OnLoadDataSet(); });
}

void SelectMarkerHandler::OnLoadDataSet() {
    auto* marker = GetComponent<CodedMarkerTarget>();
    if (!marker || !marker->DecodedInstance()) return;
    auto* flow = ScanCatalogueManager::Instance();
    if (!flow) return;
    // The start below moves the flow on to LoadDataSet, so finding the marker again during the
    // load is ignored.
    if (flow->currentScanCatalogueState != ScanCatalogueState::Marker) {
        Engine::Log::Info("Not in right state");
        return;
    }
    if (!currentMarkerCorrespondance) return;
    const auto name = currentMarkerCorrespondance->DataSetOf(*marker->DecodedInstance());
    if (!name) return;
    Engine::Log::Info("Try to Load => " + *name);
    Engine::Preferences::Current().SetString(Static::AppData::DatasetPreviouslySelectedKey, *name);
    flow->OnStartScanCatalogueExperience();
}
