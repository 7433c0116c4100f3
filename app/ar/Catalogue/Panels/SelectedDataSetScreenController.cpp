/*
 * Follows a dataset load on its panel. OnEnter shows the loading outcome, the flow's
 * onDataSetLoaded event later swaps it for success or failure, and OnExecute keeps the spinner in
 * step with the state, so the spinner goes off on the next executed frame rather than in the event
 * itself.
 */
#include "app/ar/Catalogue/Panels/SelectedDataSetScreenController.h"

#include "app/ar/Catalogue/ScanCatalogueManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SelectedDataSetScreenController::OnStart() {
    // The base start registers the panel; without it the flow would not call OnEnter or OnExecute
    // here.
    ScanCatalogueScreenController::OnStart();
    if (auto* flow = ScanCatalogueManager::Instance())
        flow->onDataSetLoaded.Add(*this, [this](bool response) { OnDataSetResponse(response); });
}

void SelectedDataSetScreenController::OnEnter() {
    Engine::Log::Info("<color=yellow> enter in SelectedDataSetScreenController </color>");
    Show(loading);
    currentDataSetScreenState = DataSetScreenState::Loading;
}

void SelectedDataSetScreenController::OnExecute() {
    if (!loaderObject) return;
    if (currentDataSetScreenState == DataSetScreenState::Loading)
        loaderObject->SetActive(true);
    else if (loaderObject->IsActiveSelf())
        loaderObject->SetActive(false);
}

void SelectedDataSetScreenController::OnDataSetResponse(bool response) {
    Engine::Log::Info(std::string("On dataSet response : ") + (response ? "True" : "False"));
    currentDataSetScreenState = response ? DataSetScreenState::Success : DataSetScreenState::Fail;
    Show(response ? success : fail);
}

void SelectedDataSetScreenController::Show(const Outcome& outcome) {
    // The match is by address, so the argument must be one of the three members: a copy would
    // switch all the buttons off.
    for (const Outcome* each : {&loading, &success, &fail})
        if (each->button) each->button->SetActive(each == &outcome);
    if (Title || Paragraphe) {
        if (Title) Title->SetText(outcome.title);
        if (Paragraphe) Paragraphe->SetText(outcome.paragraphe);
    }
    // An outcome without a picture leaves the previous one in place.
    if (image && outcome.image) image->SetSprite(outcome.image);
}
