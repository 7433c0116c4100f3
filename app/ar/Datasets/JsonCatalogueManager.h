#pragma once
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "engine/core/Routine.h"
#include "sdk/cloud/FileRef.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DisplayReferences;

// Fetches each catalogue's scene description (the wine panels of its pages) once a run into the private
// data folder. A download that is not a JSON object leaves the previous description in place.
class JsonCatalogueManager : public Helpers::Singletons::SceneSingleton<JsonCatalogueManager> {
public:
    // Scene data: the look of the wine panels the descriptions place over the pages.
    std::shared_ptr<const DisplayReferences> displayReferences;

    // Fire and forget; a name that would leave the data folder is refused with a log line.
    void GetJson(const std::string& datasetName);
    // The local path of a description; empty for a name that would leave the data folder.
    std::filesystem::path GetJsonPath(const std::string& fileName) const;
    // Fetches the object to the path (a ".part" file), checks it is a JSON object, and installs it.
    Sdk::Cloud::Task<bool> DownloadFile(const Sdk::Cloud::FileRef& targetRef,
                                        const std::filesystem::path& destinationFilePath);
    void OnJsonDownloaded(bool success, const std::string& datasetName);

    static constexpr const char* FolderName = "JsonSceneData21";

protected:
    void OnCreate() override;

private:
    Engine::Routine JsonRoutine(std::string datasetName);

    std::vector<std::string> _downloadedJson;
    std::optional<Sdk::Cloud::FileRef> _storageReference;
};
