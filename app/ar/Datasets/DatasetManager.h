#pragma once
#include "app/ar/Datasets/DatasetDownloader.h"
#include "app/ar/Datasets/DatasetRef.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class DatasetUploader;

// Makes the catalogues' image-target datasets available in the private data folder: each is checked
// against file storage once a run and downloaded again only when its stored version moved. The version of
// each copy on the device is kept in the "datasets" file, written when the app quits.
class DatasetManager : public Helpers::Singletons::SceneSingleton<DatasetManager> {
public:
    using Callback = std::function<void(bool success, const std::string& datasetName)>;

    // Set by the dataset loader: its check of a downloaded pair before it replaces the stored one.
    DatasetDownloader::Check datasetCheck;

    // A name that would leave the data folder is refused (callback with false). A request for a dataset
    // already on its way waits for that download instead of fetching the same files over it.
    void GetDataset(const std::string& datasetName, Callback callback);
    // The recorded version, or -1 when there is none.
    int GetLocalDatasetVersion(const std::string& datasetName) const;
    void OnDatasetDownloaded(bool success, const std::string& datasetName, int version,
                             const Callback& callback);
    void LoadData();
    void SaveData() const;
    void UploadDataset(const std::string& folderPath, const std::string& datasetName);

    static constexpr const char* SaveFileName = "datasets";

protected:
    void OnCreate() override;
    void OnQuit() override;

private:
    DatasetUploader* _datasetUploader = nullptr;
    DatasetDownloader* _datasetDownloader = nullptr;
    std::map<std::string, DatasetRef> _localDatasetRefs;
    std::vector<std::string> _downloadedDataset;
    // The requests waiting for each download under way.
    std::map<std::string, std::vector<Callback>> _waiting;
};
