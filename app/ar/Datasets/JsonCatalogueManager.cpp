/*
 * Fetches scene descriptions by name and keeps the ones that prove to be JSON objects. GetJson
 * starts a routine that downloads to a part path, parses the part as a check, and installs it at
 * the path GetJsonPath gives. A name that succeeded is remembered and not fetched again, while a
 * failed one is not, so a later request tries again. The storage reference is made in OnCreate,
 * which has to run before the first request.
 */
#include "app/ar/Datasets/JsonCatalogueManager.h"

#include "app/ar/Datasets/CheckedDownload.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/SaveSystem.h"
#include "engine/core/Log.h"
#include "engine/io/FileName.h"
#include "engine/json/JsonDocument.h"
#include "sdk/cloud/FileStorage.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// A description is a JSON object; anything else would only replace a good file with a useless one.
Engine::Result<void> CheckDescription(const std::filesystem::path& part) {
    // A part that cannot be opened gives an empty text, which is not valid JSON, so it needs no
    // test of its own.
    std::ifstream in(part, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = Engine::Json::JsonDocument::Parse(text.str());
    if (!json.Ok()) return Engine::Fail("not JSON ({})", json.Error());
    // Valid JSON such as "[1, 2]" gets past the parser and is turned away here.
    if (!json.Root().IsObject()) return Engine::Fail("not a JSON object");
    return {};
}

} // namespace

void JsonCatalogueManager::OnCreate() {
    const auto& settings = Static::AppData::Settings();
    _storageReference = Sdk::Cloud::FileStorage(settings.FileStorageUrl)
                            .Reference(settings.CloudStorageRoot + "/" + FolderName);
}

std::filesystem::path JsonCatalogueManager::GetJsonPath(const std::string& fileName) const {
    // The name is tested before it is joined to the folder; the empty path returned is how callers
    // learn of the refusal.
    if (!Engine::FileName::IsPlain(fileName)) {
        Engine::Log::Error("Refused scene description name \"" + Engine::FileName::Printable(fileName) +
                           "\": it is not a plain file name");
        return {};
    }
    return Static::SaveSystem::DataFolder() / (fileName + ".json");
}

void JsonCatalogueManager::GetJson(const std::string& datasetName) {
    if (std::ranges::find(_downloadedJson, datasetName) != _downloadedJson.end()) return;
    // Called for its name check alone, before the routine builds a storage reference from the
    // name. JsonRoutine works out the path again.
    if (GetJsonPath(datasetName).empty()) return;
    StartRoutine(JsonRoutine(datasetName));
}

Sdk::Cloud::Task<bool> JsonCatalogueManager::DownloadFile(const Sdk::Cloud::FileRef& targetRef,
                                                          const std::filesystem::path& destinationFilePath) {
    Engine::Log::Info("<color=blue> " + destinationFilePath.string() + "</color>");
    const auto part = CheckedDownload::PartPath(destinationFilePath);
    Sdk::Cloud::Task<bool> done;
    // Copied now because targetRef is a reference and may be gone when the continuation runs.
    const std::string name = targetRef.Name();
    CheckedDownload::Start(
        targetRef, part,
        [](const std::string& url) { Engine::Log::Info("<color=yellow> " + url + "</color>"); })
        .ContinueWith(
            [done, name, part, destinationFilePath](const Sdk::Cloud::Task<std::uint64_t>& download) mutable {
                // The first error ends the chain: a failed download is not parsed, and a part that
                // fails the check is not installed, so the file at the destination stays as it
                // was.
                Engine::Result<void> stored = download.IsCompletedSuccessfully()
                                                  ? CheckDescription(part)
                                                  : Engine::Result<void>(Engine::Fail(download.Error()));
                if (stored) stored = CheckedDownload::Install(part, destinationFilePath);
                // Runs on every outcome, so a failed attempt leaves no part behind.
                CheckedDownload::Discard(part);
                if (stored)
                    Engine::Log::Info("File downloaded");
                else
                    Engine::Log::Error("<color=red> Error while downloading file " + name + "</color> " +
                                       stored.ErrorText());
                // Failure is a false result rather than a failed task, which lets JsonRoutine read
                // the result without testing the task first.
                done.SetResult(static_cast<bool>(stored));
            });
    return done;
}

Engine::Routine JsonCatalogueManager::JsonRoutine(std::string datasetName) {
    const auto ref = _storageReference->Child(datasetName + ".json");
    // The path is not empty here, since GetJson has already tested the same name.
    const auto downloaded = co_await DownloadFile(ref, GetJsonPath(datasetName));
    OnJsonDownloaded(downloaded.Result(), datasetName);
}

void JsonCatalogueManager::OnJsonDownloaded(bool success, const std::string& datasetName) {
    if (!success) return;
    if (std::ranges::find(_downloadedJson, datasetName) == _downloadedJson.end())
        _downloadedJson.push_back(datasetName);
    Engine::Log::Info(datasetName + " downloaded successfully");
}
