/*
 * Updates a dataset's pair of files, an .xml and a .dat, when the online version is newer than the
 * local one. DownloadRoutine goes in order: read the version, fetch both files to parts, run the
 * caller's check on them, install, clean up, and report through the completion with the version
 * now held. The helper tasks turn storage errors into 0 or false, so the routine branches on plain
 * values. OnCreate must run first, as it sets the storage reference the routine uses.
 */
#include "app/ar/Datasets/DatasetDownloader.h"

#include "app/ar/Datasets/CheckedDownload.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/SaveSystem.h"
#include "engine/core/Log.h"
#include "sdk/cloud/FileStorage.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

void DatasetDownloader::OnCreate() {
    const auto& settings = Static::AppData::Settings();
    _storageReference = Sdk::Cloud::FileStorage(settings.FileStorageUrl)
                            .Reference(settings.CloudStorageRoot + "/" + FolderName);
}

void DatasetDownloader::Log(std::string_view message) const {
    if (isDebug && Engine::Log::IsDebugEnabled())
        Engine::Log::Info(fmt::format("[DatasetDownloader] : {}", message));
}

void DatasetDownloader::DownloadDataset(std::string datasetName, int localVersion, Completion action,
                                        Check check) {
    // The arguments are moved into the routine's own parameters, which live on across its waits;
    // references to the caller's variables could dangle.
    StartRoutine(DownloadRoutine(std::move(datasetName), localVersion, std::move(action), std::move(check)));
}

Sdk::Cloud::Task<int> DatasetDownloader::GetCurrentOnlineVersion(const Sdk::Cloud::FileRef& targetRef) {
    Sdk::Cloud::Task<int> version;
    targetRef.GetMetadata().ContinueWith(
        [version](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& metadata) mutable {
            if (!metadata.IsCompletedSuccessfully()) {
                if (!metadata.Error().empty()) Engine::Log::Info(metadata.Error());
                // A failed read counts as version 0, which is not above a local version of 0 or
                // more, so the local version is kept.
                version.SetResult(0);
                return;
            }
            // The version travels as text in the object's cacheControl field.
            const std::string& text = metadata.Result().cacheControl;
            int value = 0;
            // The text "12" gives 12. For "12a" the parse stops at the letter, short of the end,
            // and the value falls back to 0. An empty text also gives 0, but without the warning.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (!text.empty() && (error != std::errc() || end != text.data() + text.size())) {
                // A version that is not a number counts as none, as an unreadable one does.
                Engine::Log::Warning(fmt::format("The stored version \"{}\" of {} is not a number: 0 is used",
                                                 text, metadata.Result().name));
                value = 0;
            }
            version.SetResult(value);
        });
    return version;
}

Sdk::Cloud::Task<bool> DatasetDownloader::DownloadFile(const Sdk::Cloud::FileRef& targetRef,
                                                       const std::filesystem::path& destinationFilePath) {
    Engine::Log::Info("<color=blue> " + destinationFilePath.string() + "</color>");
    Engine::WeakRef<DatasetDownloader> self(this);
    auto progress = [self](const Sdk::Cloud::TransferProgress& p) {
        // A report without a total is skipped, as no percentage can be computed from it.
        if (!self || p.totalBytes == 0) return;
        const double pct =
            static_cast<double>(p.bytesTransferred) * 100.0 / static_cast<double>(p.totalBytes);
        Engine::Log::Info(fmt::format("Downloaded {:.1f} %", pct));
        // The cast cuts the fraction: 375 of 1000 bytes is 37.5 % and is reported as 37. The count
        // starts afresh for the second file.
        self->onProgress.Invoke(static_cast<int>(pct));
        Engine::Log::Info(fmt::format("Upload is {:.1f}% done", std::round(pct * 10) / 10));
    };
    auto onUrl = [](const std::string& url) { Engine::Log::Info("<color=yellow> " + url + "</color>"); };
    Sdk::Cloud::Task<bool> done;
    const std::string name = targetRef.Name();
    CheckedDownload::Start(targetRef, destinationFilePath, onUrl, progress)
        .ContinueWith([self, done, name](const Sdk::Cloud::Task<std::uint64_t>& download) mutable {
            if (download.IsCompletedSuccessfully())
                Engine::Log::Info("File downloaded");
            else
                Engine::Log::Error("<color=red> Error while downloading file" + name + "</color> " +
                                   download.Error());
            // Sent after a failure too, so a progress display does not stay at a partial value.
            if (self) self->onProgress.Invoke(100);
            done.SetResult(download.IsCompletedSuccessfully());
        });
    return done;
}

Engine::Routine DatasetDownloader::DownloadRoutine(std::string datasetName, int localVersion,
                                                   Completion action, Check check) {
    const auto xmlRef = _storageReference->Child(datasetName + ".xml");
    const auto datRef = _storageReference->Child(datasetName + ".dat");
    const auto folder = Static::SaveSystem::DataFolder();
    const auto xmlPath = folder / (datasetName + ".xml"), datPath = folder / (datasetName + ".dat");

    const auto online = co_await GetCurrentOnlineVersion(xmlRef);
    const int onlineVersion = online.Result();
    Engine::Log::Info(fmt::format("Online version = {}", onlineVersion));
    Engine::Log::Info(fmt::format("Local version = {}", localVersion));
    // Equal versions count as up to date: with local version 3, online 3 transfers nothing and
    // online 4 goes on. The completion then gets true with the version already held.
    if (onlineVersion <= localVersion) {
        Engine::Log::Info("Up to date");
        action(true, localVersion);
        co_return;
    }

    Engine::Log::Info("New Version available");
    const auto xmlPart = CheckedDownload::PartPath(xmlPath), datPart = CheckedDownload::PartPath(datPath);
    bool ok = (co_await DownloadFile(xmlRef, xmlPart)).Result();
    // Without its target list the feature data is of no use: it is not fetched.
    if (ok) ok = (co_await DownloadFile(datRef, datPart)).Result();
    // The check is optional and sees the part files, so content it refuses does not replace the
    // stored files.
    if (ok && check) {
        if (auto checked = check(xmlPart, datPart); !checked) {
            Engine::Log::Error(
                fmt::format("The dataset {} is not usable: {}", datasetName, checked.ErrorText()));
            ok = false;
        }
    }
    if (ok) {
        auto installed = CheckedDownload::Install(xmlPart, xmlPath);
        if (installed) installed = CheckedDownload::Install(datPart, datPath);
        if (!installed) Engine::Log::Error(installed.ErrorText());
        ok = static_cast<bool>(installed);
    }
    // Runs after success and failure alike: installed parts have already been renamed away, and
    // what remains is removed.
    CheckedDownload::Discard(xmlPart);
    CheckedDownload::Discard(datPart);
    if (!ok) {
        // Hands back the old version, so a caller that stores it will still find the online one
        // newer next time.
        action(false, localVersion);
        co_return;
    }
    Log(datasetName + " dowloaded !");
    action(true, onlineVersion);
}
