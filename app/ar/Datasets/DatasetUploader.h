#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/cloud/FileRef.h"

#include <optional>
#include <string>

// Authoring: uploads dataset files to file storage, each with its version one above the stored one ("0" for
// the first upload) in its Cache-Control text. The app's own flow never calls it.
class DatasetUploader : public Engine::Component {
public:
    // folderPath ends with a separator; uploads the ".dat" and then the ".xml" of the dataset, one after
    // the other.
    void UploadDataset(const std::string& folderPath, const std::string& datasetName);
    void UploadDataset(const std::string& _path);
    // An empty fileName becomes the file name part of path.
    void UploadDatasetFile(const std::string& path, std::string fileName);
    // The version the next upload of the object gets: the stored one plus one, or 0 when there is none.
    Sdk::Cloud::Task<int> GetCurrentVersion(const Sdk::Cloud::FileRef& targetRef);
    Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>
    UploadDatasetTask(const Sdk::Cloud::FileRef& targetRef, const std::string& path, int targetVersion);

protected:
    void OnCreate() override;

private:
    Engine::Routine UploadRoutine(std::string path, std::string fileName);
    Engine::Routine UploadPairRoutine(std::string pathWithoutExtension);

    std::optional<Sdk::Cloud::FileRef> _datasetStorageRef;
};
