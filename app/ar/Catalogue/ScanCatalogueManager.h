#pragma once
#include "app/ar/Catalogue/ScanCatalogueState.h"
#include "app/ar/ImageTargets/ImageTargetType.h"
#include "app/ar/Managers/ScanType.h"
#include "app/arcontent/TargetContent/ScanContentHost.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Text;
} // namespace Engine
namespace Gui::Screen::ArScene {
class ScannerScreen;
}
class ScanCatalogueScreenController;

// The catalogue flow of the Device scan mode: it identifies the user's catalogue (by its coded marker or
// its cover), remembers it, has its dataset and scene description fetched, loads the dataset and lets
// its pages be tracked. Each state shows its own panels; the loading overlay shows while the flow waits.
// It is also what the page content reports to: progress, errors, the viewfinder, touched wines.
class ScanCatalogueManager : public ArContent::ScanContentHost {
public:
    // Scene data.
    Engine::WeakRef<Gui::Screen::ArScene::ScannerScreen> ScannerScreen;
    Engine::WeakRef<Engine::Canvas> canvasScanCatalogueLoader;
    Engine::WeakRef<Engine::Text> percentageText;
    Engine::WeakRef<Engine::SceneObject> markerObject;

    // The mode before Device was selected, where LeaveScanCatalogue returns to.
    Managers::ScanType previousScanType = Managers::ScanType::Cloud;
    ScanCatalogueState currentScanCatalogueState = ScanCatalogueState::None;
    // Raised by page content when a wine is touched: the object touched, or the wine's EAN.
    Engine::Event<Engine::SceneObject&> onItemClick;
    Engine::Event<const std::string&> onItemClickEan;
    // The outcome of loading the chosen catalogue's dataset.
    Engine::Event<bool> onDataSetLoaded;

    static ScanCatalogueManager* Instance();

    // Goes to loading when a catalogue is remembered, to identification otherwise.
    void OnStartScanCatalogueExperience();
    void OnDisableScanCatalogue();
    // Unloads the catalogue and identifies one again.
    void ResetScanCatalogueExperience();
    void LeaveScanCatalogue();

    void MarkerEnter();
    // Loads `_dataSetName` as the catalogue-selection dataset, whose covers select a catalogue.
    void ScanEnter(const std::string& _dataSetName);
    void LoadDataSetEnter(const std::string& _dataSetName);
    void ExperienceRunEnter();

    void RegisterScreen(ScanCatalogueScreenController& screenController);
    const std::vector<Engine::WeakRef<ScanCatalogueScreenController>>& Screens() const {
        return scanCatalogueScreenControllersList;
    }

    void OnError(const std::string& _errorText, std::function<void()> buttonAction);
    void OnSucess(const std::string& _successText);

    void OnDataSetCatalogueReceive(bool _response, const std::string& _dataSetName);
    void OnDataSetCatalogueIsLoaded(bool response);
    void DataSetScanReceive(bool _response, const std::string& _dataSetName);
    void DataSetScanIsLoaded(bool response);

    // What page content asks of the scanner.
    void UpdateProgress(int _newvalue) override;
    void OnError(const std::string& _errorText) override;
    void EnableBackground(bool enabled) override;
    bool OnItemClick(Engine::SceneObject& tapped) override;
    bool OnItemClickEan(const std::string& ean) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Enter(ScanCatalogueState state);
    // A dataset's files had or not: loaded with its targets' role, or the error toast whose button resets.
    void Received(bool response, const std::string& dataSetName, ImageTargetType type,
                  void (ScanCatalogueManager::*isLoaded)(bool), const char* errorText);
    Engine::Routine ResetRoutine();
    Engine::Routine DisableRoutine();
    // Until the image target manager's object has no children: the unload has finished.
    static bool TargetsGone();
    static bool InDeviceMode();
    static void Forget();

    std::vector<Engine::WeakRef<ScanCatalogueScreenController>> scanCatalogueScreenControllersList;
};
