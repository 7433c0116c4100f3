/*
 * Turns a dataset name into live image targets below this object. A load clears the old targets,
 * asks DatasetManager for the files and, on success, reads them from the data folder, activates
 * the dataset in the object tracker and builds child objects for its targets. Sightings from the
 * session then reach those children by name. The tracker is stopped while datasets change and
 * started again afterwards, and _currentDataSet holds the loaded set so that the next unload can
 * deactivate it.
 */
#include "app/ar/ImageTargets/ImageTargetManager.h"

#include "app/ar/Datasets/DatasetManager.h"
#include "app/ar/Datasets/JsonCatalogueManager.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/SaveSystem.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/FileName.h"
#include "engine/storage/Preferences.h"
#include "sdk/ar/TrackedTarget.h"

#include <fmt/format.h>

void ImageTargetManager::OnStart() {
    auto* session = Session();
    if (!session) return;
    // A session that is not ready yet hands over its tracker once it reports being initialised.
    // The loading methods ask again when the pointer is still null, so they do not depend on this
    // having happened.
    if (session->IsInitialized())
        GetObjectTracker();
    else
        session->onInitialized.Add(*this, [this] { GetObjectTracker(); });
}

Sdk::Ar::ArSession* ImageTargetManager::Session() {
    // The session found is kept for later calls and looked up again once the weak reference is
    // empty. Callers test the result for null.
    if (!arSession) arSession = Engine::FindObjectOfType<Sdk::Ar::ArSession>();
    return arSession.Get();
}

void ImageTargetManager::GetObjectTracker() {
    if (auto* session = Session()) _objectTracker = &session->GetObjectTracker();
}

void ImageTargetManager::LoadDataSetAssetFromApi(const std::string& dataSetName, FetchCallback callback) {
    // Unloading has to come before the request: GetDataset answers within the call for a name
    // already fetched, and its callback may build the new targets, which a later unload would
    // remove again. It also means that a failed fetch does not bring the old targets back.
    UnloadCurrentImageTargetList();
    Engine::Log::Info("Try to get dataset = " + dataSetName);
    auto* datasets = DatasetManager::Instance();
    if (!datasets) {
        Engine::Log::Error("No DatasetManager in the scene: the dataset " + dataSetName + " cannot be had");
        if (callback) callback(false, dataSetName);
        return;
    }
    datasets->GetDataset(dataSetName, std::move(callback));
}

void ImageTargetManager::LoadDataSetAssetFromApi(const std::string& dataSetName) {
    // The answer may come after this component is destroyed; the weak reference is then empty and
    // the answer is dropped.
    Engine::WeakRef<ImageTargetManager> self(this);
    LoadDataSetAssetFromApi(dataSetName, [self](bool response, const std::string& name) {
        if (self) self->OnDataSetAssetReceive(response, name);
    });
}

void ImageTargetManager::LoadDataSetLoaderFromApi(const std::string& dataSetName) {
    Engine::WeakRef<ImageTargetManager> self(this);
    LoadDataSetAssetFromApi(dataSetName, [self](bool response, const std::string& name) {
        if (self) self->OnDataSetLoaderReceive(response, name);
    });
}

void ImageTargetManager::LoadJsonCatalogueFromApi(const std::string& dataSetName) {
    Engine::Log::Info("Try to get json catalogue = " + dataSetName);
    if (auto* descriptions = JsonCatalogueManager::Instance()) descriptions->GetJson(dataSetName);
}

void ImageTargetManager::OnDataSetAssetReceive(bool response, const std::string& dataSetName) {
    if (response) {
        LoadDataSetAssetFromXml(dataSetName, ImageTargetType::AssetBundle, {});
        return;
    }
    // Clears the remembered catalogue, so a dataset that could not be had does not stay on record
    // as the last choice.
    Engine::Preferences::Current().SetString(Static::AppData::DatasetPreviouslySelectedKey, "");
    onDataSetNotReceived.Invoke();
}

// Differs from the asset path in that the remembered catalogue is left alone and a failed fetch is
// not announced.
void ImageTargetManager::OnDataSetLoaderReceive(bool response, const std::string& dataSetName) {
    if (!response) return;
    Engine::Log::Info("Dataset Received : " + dataSetName);
    if (!_objectTracker) GetObjectTracker();
    if (_objectTracker) _objectTracker->Stop();
    auto dataSet = LoadFromDataFolder(dataSetName);
    if (dataSet) {
        Activate(dataSet);
        // The targets are built before the tracker starts again, so their handlers are in place
        // for its first sightings.
        CreateTargets(*dataSet, ImageTargetType::DataSetLoader);
        _currentDataSet = std::move(dataSet);
    } else {
        Engine::Log::Error("<color=red>Failed to load dataset from storage Absolute</color>");
    }
    // Reached after a failed load too, because the tracker was stopped before the load was tried.
    if (_objectTracker) (void)_objectTracker->Start();
    Engine::Log::Info("Restart objectTracker");
}

// Fits DatasetDownloader::Check: a trial load of the pair whose dataset is thrown away, with only
// the error passed on.
Engine::Result<void> ImageTargetManager::CheckDataSet(const std::filesystem::path& xml,
                                                      const std::filesystem::path& dat) {
    auto loaded = Sdk::Ar::DataSet::Load(xml, dat);
    if (!loaded) return std::move(loaded).TakeError();
    return {};
}

std::shared_ptr<const Sdk::Ar::DataSet>
ImageTargetManager::LoadFromDataFolder(const std::string& dataSetName) const {
    // Tested here as well because LoadDataSetAssetFromXml does not itself go through
    // DatasetManager, which has its own test.
    if (!Engine::FileName::IsPlain(dataSetName)) {
        Engine::Log::Error("Refused dataset name \"" + Engine::FileName::Printable(dataSetName) +
                           "\": it is not a plain file name");
        return nullptr;
    }
    auto loaded = Sdk::Ar::DataSet::Load(Static::SaveSystem::DataFolder() / (dataSetName + ".xml"));
    if (!loaded) {
        Engine::Log::Warning(loaded.ErrorText());
        return nullptr;
    }
    return std::make_shared<const Sdk::Ar::DataSet>(std::move(*loaded));
}

// Leaves a tracker it finds stopped, whether or not the activation worked; both callers start it
// again.
void ImageTargetManager::Activate(const std::shared_ptr<const Sdk::Ar::DataSet>& dataSet) {
    if (!_objectTracker) GetObjectTracker();
    if (!_objectTracker) {
        Engine::Log::Error("<color=red>Failed to Activate DataSet</color>");
        return;
    }
    _objectTracker->Stop();
    if (!_objectTracker->ActivateDataSet(dataSet))
        Engine::Log::Error("<color=red>Failed to Activate DataSet</color>");
}

void ImageTargetManager::LoadDataSetAssetFromXml(const std::string& dataSetName, ImageTargetType type,
                                                 LoadCallback callback) {
    Engine::Log::Info("Dataset Received : " + dataSetName);
    // A type without role components would make bare targets that nothing ever uses.
    if (!TargetRoleFor(type, "")) {
        // Returning before the tracker is stopped leaves a running one undisturbed.
        Engine::Log::Error(
            fmt::format("Argument out of range: _type {} has no target role", static_cast<int>(type)));
        if (callback) callback(false);
        return;
    }
    if (!_objectTracker) GetObjectTracker();
    if (_objectTracker) _objectTracker->Stop();
    auto dataSet = LoadFromDataFolder(dataSetName);
    if (!dataSet) {
        Engine::Log::Error("<color=red>Failed to load datasetfrom XML : " + dataSetName + "</color>");
        if (callback) callback(false);
        // The tracker was stopped above, so this early return has to start it again.
        if (_objectTracker) (void)_objectTracker->Start();
        Engine::Log::Info("Restart objectTracker");
        return;
    }
    Activate(dataSet);
    if (_objectTracker && !_objectTracker->Start())
        Engine::Log::Error("<color=red>Tracker Failed to Start.</color>");
    Engine::Log::Info("<color=green>DATASET ENABLED</color>");
    Engine::Log::Info("dataSet ready for SetUp");
    CreateTargets(*dataSet, type);
    // Moved only now, since the pointer is empty afterwards and the calls above still read the
    // dataset through it.
    _currentDataSet = std::move(dataSet);
    // Only a catalogue's pages are remembered as the user's catalogue: the covers' dataset selects one.
    if (type == ImageTargetType::AssetBundle)
        Engine::Preferences::Current().SetString(Static::AppData::DatasetPreviouslySelectedKey, dataSetName);
    if (callback) callback(true);
}

void ImageTargetManager::CreateTargets(const Sdk::Ar::DataSet& dataSet, ImageTargetType type) {
    auto* session = Session();
    for (const auto& target : dataSet.Targets()) {
        // Target names come from downloaded data and name objects that paths look up.
        if (!Engine::FileName::IsPlain(target.name)) {
            Engine::Log::Error("Refused target name \"" + Engine::FileName::Printable(target.name) +
                               "\": it is not a plain file name");
            // Only the refused target is left out; the rest of the dataset is still built.
            continue;
        }
        // The dereference needs a role for this type. LoadDataSetAssetFromXml tests that with an
        // empty name before coming here, and OnDataSetLoaderReceive passes the fixed type
        // DataSetLoader.
        const TargetRole role = *TargetRoleFor(type, target.name);
        // Built inactive so that every component has its fields before any of them comes to life.
        Engine::SceneObject& object = Engine::SceneObject::Create(target.name, &GetSceneObject());
        object.SetActive(false);
        auto& events = object.AddComponent<ArContent::TargetEvents>();
        object.AddComponent<Sdk::Ar::TrackedTarget>().session = session;
        // An entry whose function is empty counts as no entry, since it could not be called. The
        // target is still built and followed, only without role components.
        if (const auto found = roleComponents.find(role); found != roleComponents.end() && found->second)
            found->second(object);
        else
            Engine::Log::Warning("No role component for the target " + target.name);
        object.SetActive(true);
        // Without a session the target exists but hears of no sightings through Follow.
        if (session) Follow(*session, events);
        _imageTargets.push_back(&events);
    }
}

void ImageTargetManager::Follow(Sdk::Ar::ArSession& session, ArContent::TargetEvents& events) {
    // The handlers go with the target's events; the tracker restarts afresh after every change of
    // datasets, so what it then sees is found anew.
    Engine::WeakRef<ArContent::TargetEvents> target(&events);
    // The object's current name is compared at each sighting: a target "page3" makes an object
    // "page3" that answers only to sightings of "page3". Renaming the object would cut it off from
    // the session.
    session.onFound.Add(events, [target](const Sdk::Ar::Observation& seen) {
        if (target && seen.name == target->GetSceneObject().GetName()) target->OnTrackingFound();
    });
    session.onLost.Add(events, [target](const Sdk::Ar::Observation& seen) {
        // A loss is passed on only after a find, so listeners do not hear of losing something they
        // were never told was found.
        if (target && target->IsTracked() && seen.name == target->GetSceneObject().GetName())
            target->OnTrackingLost();
    });
}

void ImageTargetManager::GetImagesTargets() {
    // Rebuilt from the children before use, because the plain pointers kept from an earlier load
    // may belong to objects destroyed since.
    _imageTargets.clear();
    for (std::size_t i = 0; i < GetSceneObject().GetChildCount(); ++i) {
        auto& child = GetSceneObject().GetChild(i);
        // A child already being destroyed is left out, so an unload does not destroy it a second
        // time.
        if (!child.IsActiveSelf() || child.IsDying()) continue;
        if (auto* events = child.GetComponent<ArContent::TargetEvents>()) _imageTargets.push_back(events);
    }
}

void ImageTargetManager::UnloadCurrentImageTargetList() {
    GetImagesTargets();
    if (_imageTargets.empty()) return;
    if (!_objectTracker) GetObjectTracker();
    // Without a tracker the targets stay as they are, since they are destroyed only together with
    // deactivating their dataset.
    if (!_objectTracker) return;
    _objectTracker->Stop();
    if (_currentDataSet) {
        for (auto* target : _imageTargets) Engine::Destroy(target->GetSceneObject());
        _objectTracker->DeactivateDataSet(*_currentDataSet);
    } else {
        Engine::Log::Info("nothing to destroy");
    }
    // Some of these pointers may now belong to destroyed objects, so none is kept.
    _imageTargets.clear();
    (void)_objectTracker->Start();
    Engine::Log::Info("Dataset is Deleted");
}
