#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "sdk/cloud/FileRef.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Fetches a dataset's target list (".xml") and feature data (".dat") from file storage into the private
// data folder when the version stored with the target list is above the device's. Both files arrive as
// ".part" files, are checked, and only then replace the stored pair, so a failed download leaves the
// previous dataset whole.
class DatasetDownloader : public Engine::Component {
public:
    using Completion = std::function<void(bool success, int version)>;
    // The dataset loader's own check of a downloaded pair; a failure keeps it from replacing the stored one.
    using Check = std::function<Engine::Result<void>(const std::filesystem::path& xml,
                                                     const std::filesystem::path& dat)>;

    // Its own log lines print only in development builds (debug logging on) and when this is set.
    bool isDebug = false;
    // The percentage of the file on its way; 100 when a transfer ended (the scan screen then clears it).
    Engine::Event<int> onProgress;

    void DownloadDataset(std::string datasetName, int localVersion, Completion action, Check check = {});
    // Fetches one object to the path (a ".part" file); the task tells whether all of it arrived.
    Sdk::Cloud::Task<bool> DownloadFile(const Sdk::Cloud::FileRef& targetRef,
                                        const std::filesystem::path& destinationFilePath);
    // The Cache-Control text of the object as a version: 0 when it cannot be read or is not a number.
    Sdk::Cloud::Task<int> GetCurrentOnlineVersion(const Sdk::Cloud::FileRef& targetRef);

    static constexpr const char* FolderName = "Datasets21";

protected:
    void OnCreate() override;

private:
    Engine::Routine DownloadRoutine(std::string datasetName, int localVersion, Completion action,
                                    Check check);
    void Log(std::string_view message) const;

    std::optional<Sdk::Cloud::FileRef> _storageReference;
};
