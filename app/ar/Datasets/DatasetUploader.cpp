/*
 * Uploads dataset files to the storage folder the downloader uses, raising the version of each
 * object as it goes. The public upload calls start a routine and return at once; the routine first
 * reads the stored version, then sends the file with the next number as its Cache-Control text.
 * The storage reference is made in OnCreate, which has to run before an upload starts.
 */
#include "app/ar/Datasets/DatasetUploader.h"

#include "app/ar/Datasets/DatasetDownloader.h"
#include "app/core/Static/AppData.h"
#include "engine/core/Log.h"
#include "sdk/cloud/FileStorage.h"

#include <charconv>
#include <filesystem>

void DatasetUploader::OnCreate() {
    const auto& settings = Static::AppData::Settings();
    _datasetStorageRef = Sdk::Cloud::FileStorage(settings.FileStorageUrl)
                             .Reference(settings.CloudStorageRoot + "/" + DatasetDownloader::FolderName);
}

void DatasetUploader::UploadDataset(const std::string& folderPath, const std::string& datasetName) {
    // The two parts are joined as they are: "sets/" and "wine" give "sets/wine", but "sets" and
    // "wine" would give "setswine".
    StartRoutine(UploadPairRoutine(folderPath + datasetName));
}

void DatasetUploader::UploadDataset(const std::string& _path) { UploadDatasetFile(_path, ""); }

void DatasetUploader::UploadDatasetFile(const std::string& path, std::string fileName) {
    // For example "sets/wine.xml" is stored as "wine.xml" when no name is given.
    if (fileName.empty()) fileName = std::filesystem::path(path).filename().string();
    Engine::Log::Info("uploadFile " + fileName);
    StartRoutine(UploadRoutine(path, std::move(fileName)));
}

Engine::Routine DatasetUploader::UploadPairRoutine(std::string pathWithoutExtension) {
    // The feature data first: devices follow the target list's version, which must not move before the
    // data it describes is in place, or they would fetch a new list with the old data.
    for (const char* extension : {".dat", ".xml"}) {
        const std::string path = pathWithoutExtension + extension;
        const std::string fileName = std::filesystem::path(path).filename().string();
        Engine::Log::Info("uploadFile " + fileName);
        // Awaiting the routine holds the second file back until the first one's routine has ended.
        co_await UploadRoutine(path, fileName);
    }
}

Sdk::Cloud::Task<int> DatasetUploader::GetCurrentVersion(const Sdk::Cloud::FileRef& targetRef) {
    // The lambda's copy of next settles the task returned here. Both of its paths set a result, so
    // UploadRoutine can read the version without testing for failure.
    Sdk::Cloud::Task<int> next;
    targetRef.GetMetadata().ContinueWith(
        [next](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& metadata) mutable {
            if (!metadata.IsCompletedSuccessfully()) {
                Engine::Log::Info(metadata.Error());
                next.SetResult(0);
                return;
            }
            const std::string& text = metadata.Result().cacheControl;
            int stored = -1; // an unreadable version restarts at 0
            // Text that does not begin with a number leaves stored untouched: "7" gives 7 and the
            // next version 8, while "none" stays at -1 and gives 0.
            std::from_chars(text.data(), text.data() + text.size(), stored);
            Engine::Log::Info("Online version = " + std::to_string(stored));
            next.SetResult(stored + 1);
        });
    return next;
}

Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>
DatasetUploader::UploadDatasetTask(const Sdk::Cloud::FileRef& targetRef, const std::string& path,
                                   int targetVersion) {
    Sdk::Cloud::MetadataChange change;
    change.cacheControl = std::to_string(targetVersion);
    auto upload = targetRef.UploadFile(path, change);
    // The continuation only logs. The same task goes back to the caller, so awaiting it waits for
    // the upload itself.
    upload.ContinueWith([](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& done) {
        if (!done.IsCompletedSuccessfully()) {
            Engine::Log::Error(done.Error());
            return;
        }
        Engine::Log::Info("Finished uploading dataset...");
        Engine::Log::Info("Uploaded version = " + done.Result().cacheControl);
    });
    return upload;
}

// The strings are taken by value because the routine outlives the call that started it, and
// references could dangle across the awaits.
Engine::Routine DatasetUploader::UploadRoutine(std::string path, std::string fileName) {
    const auto target = _datasetStorageRef->Child(fileName);
    const auto version = co_await GetCurrentVersion(target);
    co_await UploadDatasetTask(target, path, version.Result());
}
