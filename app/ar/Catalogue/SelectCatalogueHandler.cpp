#include "app/ar/Catalogue/SelectCatalogueHandler.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/storage/Preferences.h"

void SelectCatalogueHandler::OnCreate() {
    auto* events = GetComponent<ArContent::TargetEvents>();
    if (!events) return;
    if (!events->onTargetFound) events->onTargetFound.emplace();
    events->onTargetFound->Add(*this, [this] { OnLoadDataSet(); });
}

void SelectCatalogueHandler::OnLoadDataSet() {
    const std::string& name = GetSceneObject().GetName();
    Engine::Log::Info(name);
    auto& preferences = Engine::Preferences::Current();
    preferences.SetString(Static::AppData::DatasetPreviouslySelectedKey, name);
    if (auto* flow = ScanCatalogueManager::Instance())
        flow->LoadDataSetEnter(preferences.GetString(Static::AppData::DatasetPreviouslySelectedKey));
}
