/*
 * Starts loading a catalogue when its cover is found, using the name of the target's object as the
 * dataset name.
 */
#include "app/ar/Catalogue/SelectCatalogueHandler.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/ar/Catalogue/TargetFound.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"

void SelectCatalogueHandler::OnCreate() {
    OnTargetFound(*this, [this] { OnLoadDataSet(); });
}

void SelectCatalogueHandler::OnLoadDataSet() {
    const std::string& name = GetSceneObject().GetName();
    Engine::Log::Info(name);
    auto& preferences = Engine::Preferences::Current();
    // Stored before the load starts, so that a failed load, which overwrites it through Forget,
    // has the last word.
    preferences.SetString(Static::AppData::DatasetPreviouslySelectedKey, name);
    if (auto* flow = ScanCatalogueManager::Instance())
        flow->LoadDataSetEnter(preferences.GetString(Static::AppData::DatasetPreviouslySelectedKey));
}
