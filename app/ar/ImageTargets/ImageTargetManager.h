#pragma once
#include "app/ar/ImageTargets/ImageTargetType.h"
#include "app/ar/ImageTargets/TargetRole.h"
#include "app/arcontent/TargetContent/TargetEvents.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "sdk/ar/ArSession.h"
#include "sdk/ar/targets/DataSet.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Loads a catalogue's dataset from the private data folder into the AR session's object tracker and makes
// one scene object per image target under its own object, named after the target and fitted out for the
// role the load gives it; unloads them again when the catalogue changes or the scan mode is left. The
// dataset files themselves are brought by the DatasetManager.
class ImageTargetManager : public Helpers::Singletons::SceneSingleton<ImageTargetManager> {
public:
    using FetchCallback = std::function<void(bool filesAvailable, const std::string& dataSetName)>;
    using LoadCallback = std::function<void(bool loaded)>;
    using RoleComponent = std::function<void(Engine::SceneObject& target)>;

    // Scene data: the session whose tracker the datasets go to (the scene's one when not set).
    Engine::WeakRef<Sdk::Ar::ArSession> arSession;
    // Scene data: puts the component of each role on a new target. A role without one leaves its targets
    // with their events only, and says so in the log.
    std::map<TargetRole, RoleComponent> roleComponents;
    // Raised when the files of the catalogue being loaded for its pages could not be had: the catalogue
    // flow then starts again from identification.
    Engine::Event<> onDataSetNotReceived;

    void LoadDataSetAssetFromApi(const std::string& dataSetName, FetchCallback callback);
    // The same, going on with OnDataSetAssetReceive.
    void LoadDataSetAssetFromApi(const std::string& dataSetName);
    // Unloads, fetches, then loads the dataset's targets as catalogue covers.
    void LoadDataSetLoaderFromApi(const std::string& dataSetName);
    void LoadJsonCatalogueFromApi(const std::string& dataSetName);
    // Runs to its end within the call. A type without role components (Json) loads nothing and reports
    // failure.
    void LoadDataSetAssetFromXml(const std::string& dataSetName, ImageTargetType type, LoadCallback callback);
    // The target objects are destroyed at the end of the frame: wait for this object to have no children.
    void UnloadCurrentImageTargetList();
    void OnDataSetAssetReceive(bool response, const std::string& dataSetName);
    void OnDataSetLoaderReceive(bool response, const std::string& dataSetName);
    void GetObjectTracker();
    // Whether a downloaded pair loads as a dataset: the store's check before the pair replaces the stored
    // one.
    static Engine::Result<void> CheckDataSet(const std::filesystem::path& xml,
                                             const std::filesystem::path& dat);
    // Refills the target list with the active targets among this object's children, in order.
    void GetImagesTargets();

    const std::vector<ArContent::TargetEvents*>& ImageTargets() const { return _imageTargets; }
    const std::shared_ptr<const Sdk::Ar::DataSet>& CurrentDataSet() const { return _currentDataSet; }

protected:
    void OnStart() override;

private:
    std::shared_ptr<const Sdk::Ar::DataSet> LoadFromDataFolder(const std::string& dataSetName) const;
    void Activate(const std::shared_ptr<const Sdk::Ar::DataSet>& dataSet);
    void CreateTargets(const Sdk::Ar::DataSet& dataSet, ImageTargetType type);
    // Tells the target's events when the session finds and loses the trackable of its name.
    static void Follow(Sdk::Ar::ArSession& session, ArContent::TargetEvents& events);
    Sdk::Ar::ArSession* Session();

    Sdk::Ar::ObjectTracker* _objectTracker = nullptr;
    std::shared_ptr<const Sdk::Ar::DataSet> _currentDataSet;
    std::vector<ArContent::TargetEvents*> _imageTargets;
};
