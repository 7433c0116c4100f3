/*
 * Answers dataset requests by name: a name already fetched in this run is answered at once, a name
 * on its way joins the waiters for it, and any other starts one download with the recorded
 * version. When that download ends, its waiters are answered one by one through
 * OnDatasetDownloaded, which also records the new version in memory. The record is read from the
 * save file on creation and written back on quit.
 */
#include "app/ar/Datasets/DatasetManager.h"

#include "app/ar/Datasets/DatasetUploader.h"
#include "app/core/Helpers/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/FileName.h"
#include "engine/json/JsonWriter.h"

#include <algorithm>

namespace {

// Reuses a component already on the object, so one placed there beforehand is not doubled.
template <class T> T& FetchOrAdd(Engine::SceneObject& object) {
    if (auto* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
}

} // namespace

void DatasetManager::OnCreate() {
    _datasetUploader = &FetchOrAdd<DatasetUploader>(GetSceneObject());
    _datasetDownloader = &FetchOrAdd<DatasetDownloader>(GetSceneObject());
    LoadData();
}

void DatasetManager::OnQuit() { SaveData(); }

void DatasetManager::GetDataset(const std::string& datasetName, Callback callback) {
    if (!Engine::FileName::IsPlain(datasetName)) {
        Engine::Log::Error("Refused dataset name \"" + Engine::FileName::Printable(datasetName) +
                           "\": it is not a plain file name");
        if (callback) callback(false, datasetName);
        return;
    }
    if (std::ranges::find(_downloadedDataset, datasetName) != _downloadedDataset.end()) {
        if (callback) callback(true, datasetName);
        return;
    }
    // An entry is inserted only when the name has none, so first is true just for the request that
    // must start the download; later ones add their callback and return.
    auto [waiting, first] = _waiting.try_emplace(datasetName);
    waiting->second.push_back(std::move(callback));
    if (!first) return;
    _datasetDownloader->DownloadDataset(
        datasetName, GetLocalDatasetVersion(datasetName),
        [this, datasetName](bool success, int version) {
            // The list is moved out and its entry erased before any waiter runs, so a callback
            // that asks for the same dataset again cannot change the vector being looped over or
            // join a download that has ended.
            auto callbacks = std::move(_waiting[datasetName]);
            _waiting.erase(datasetName);
            for (const auto& waiter : callbacks) OnDatasetDownloaded(success, datasetName, version, waiter);
        },
        datasetCheck);
}

int DatasetManager::GetLocalDatasetVersion(const std::string& datasetName) const {
    const auto found = _localDatasetRefs.find(datasetName);
    // Stored versions count from 0, so -1 makes even version 0 newer than having no copy.
    return found == _localDatasetRefs.end() ? -1 : found->second.version;
}

void DatasetManager::OnDatasetDownloaded(bool success, const std::string& datasetName, int version,
                                         const Callback& callback) {
    if (success) {
        // This runs once for each waiter, so three waiters on one download still leave a single
        // entry.
        if (std::ranges::find(_downloadedDataset, datasetName) == _downloadedDataset.end())
            _downloadedDataset.push_back(datasetName);
        _localDatasetRefs[datasetName] = DatasetRef{datasetName, version};
        Engine::Log::Info(datasetName + " downloaded successfully");
    }
    if (callback) callback(success, datasetName);
}

void DatasetManager::LoadData() {
    auto list = Helpers::SaveSystem::LoadFile<DatasetRefList>(SaveFileName);
    if (!list) return;
    for (auto& ref : list->datasetRefs) {
        Engine::Json::JsonWriter json;
        json.BeginObject()
            .Key("datasetName")
            .String(ref.datasetName)
            .Key("version")
            .Int(ref.version)
            .EndObject();
        Engine::Log::Info(json.Take());
        // The key is a separate copy, so it does not depend on ref, which is moved from in the
        // next statement.
        const std::string name = ref.datasetName;
        _localDatasetRefs[name] = std::move(ref);
    }
}

void DatasetManager::SaveData() const {
    DatasetRefList list;
    for (const auto& [name, ref] : _localDatasetRefs) list.datasetRefs.push_back(ref);
    Helpers::SaveSystem::SaveFile(list, SaveFileName);
}

void DatasetManager::UploadDataset(const std::string& folderPath, const std::string& datasetName) {
    _datasetUploader->UploadDataset(folderPath, datasetName);
}
