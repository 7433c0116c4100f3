/*
 * Runs each download as a routine that waits for two cloud tasks in turn, first the online version
 * and then the address, before it sends the web request. A second routine polls that request for
 * progress meanwhile. The two tasks report failure as plain values, 0 or an empty string, so the
 * download tests results and not task errors. Success and failure both end in the completion
 * callback, with a null bundle on failure.
 */
#include "app/arcontent/AssetBundles/AssetBundleDownloader.h"

#include "app/arcontent/AssetBundles/AssetBundleManager.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/strings/Culture.h"

#include <charconv>

namespace AssetBundles {

namespace {

// A decimal integer and nothing else.
std::optional<int> ParseVersion(const std::string& text) {
    int value = 0;
    // Reading stops at the first character that is no digit, so the end check is what refuses
    // trailing text: "12" gives 12, while "12a" and " 12" give nothing. A number too large for int
    // comes back as an error.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

} // namespace

void AssetBundleDownloader::OnStart() {
    if (auto* manager = AssetBundleManager::Instance())
        _assetBundleStorageRef = manager->AssetBundleStorageRef;
}

void AssetBundleDownloader::DownloadAssetBundle(std::string fileName, int currentVersion, Completion callback,
                                                Progress progressCallback) {
    // Calls are not joined: two for the same name run two separate downloads.
    StartRoutine(
        Download(std::move(fileName), currentVersion, std::move(callback), std::move(progressCallback)));
}

Sdk::Cloud::Task<int> AssetBundleDownloader::GetCurrentOnlineVersion(const Sdk::Cloud::FileRef& targetRef) {
    Sdk::Cloud::Task<int> version;
    targetRef.GetMetadata().ContinueWith(
        [version](const Sdk::Cloud::Task<Sdk::Cloud::ObjectMetadata>& meta) mutable {
            if (!meta.IsCompletedSuccessfully()) {
                if (!meta.Error().empty()) Engine::Log::Error(meta.Error());
                // The task completes even on failure, so that the download waiting for it goes on
                // with 0.
                version.SetResult(0);
                return;
            }
            // A value that is no number counts as unreadable: the bundle is then asked at the version known
            // here.
            const auto stored = ParseVersion(meta.Result().cacheControl);
            if (!stored) {
                Engine::Log::Error("Cache-Control of " + meta.Result().path + " is not a version: \"" +
                                   meta.Result().cacheControl + "\"");
                version.SetResult(0);
                return;
            }
            Engine::Log::Info("Online version = " + std::to_string(*stored));
            // The added one keeps a stored 0, returned as 1, apart from the 0 that stands for an
            // unreadable version.
            version.SetResult(*stored + 1);
        });
    return version;
}

Sdk::Cloud::Task<std::string>
AssetBundleDownloader::GetDownloadUrlTask(const Sdk::Cloud::FileRef& targetRef) {
    Sdk::Cloud::Task<std::string> url;
    targetRef.GetDownloadUrl().ContinueWith([url](const Sdk::Cloud::Task<std::string>& found) mutable {
        if (!found.IsCompletedSuccessfully()) {
            if (!found.Error().empty()) Engine::Log::Error(found.Error());
            url.SetResult("");
            return;
        }
        url.SetResult(found.Result());
    });
    return url;
}

Engine::Routine AssetBundleDownloader::Download(std::string fileName, int currentVersion, Completion callback,
                                                Progress progressCallback) {
    // Reached when OnStart found no manager to take the reference from; the default is then kept
    // for later downloads.
    if (!_assetBundleStorageRef) {
        Engine::Log::Error("NO STORAGE REF");
        _assetBundleStorageRef = AssetBundleManager::DefaultStorageRef();
    }
    const Sdk::Cloud::FileRef target = _assetBundleStorageRef->Child("Android").Child(fileName);
    auto onlineTask = GetCurrentOnlineVersion(target);
    // WaitTask looks once per frame, so Result is read only after the task has completed.
    co_await WaitTask(onlineTask);
    auto urlTask = GetDownloadUrlTask(target);
    co_await WaitTask(urlTask);
    const std::string url = urlTask.Result();
    Engine::Log::Info("Target url = " + url);
    // Without an address no request is made, and the version handed over is 0.
    if (url.empty()) {
        if (callback) callback(nullptr, 0);
        co_return;
    }
    const int online = onlineTask.Result();
    Engine::Log::Info("Online Version = " + std::to_string(online));
    Engine::Log::Info("Current Version = " + std::to_string(currentVersion));
    int targetVersion = currentVersion;
    // The higher version wins. With 3 known here and 5 online the request asks for 5; with 5 on
    // both sides, or 5 here and an unreadable 0 online, it stays at 5. A bundle unknown here comes
    // in as -1, so even an unreadable 0 raises it to 0.
    if (currentVersion < online) {
        Engine::Log::Info("New Assetbundle version found -> Download");
        targetVersion = online;
    } else {
        Engine::Log::Info("Assetbundle UpToDate");
    }
    Engine::Log::Info("Url of AssetBundle => " + url);
    auto request =
        Engine::Net::WebRequest::GetContentBundle(url, static_cast<std::uint32_t>(targetVersion), 0);
    // Started as its own routine, since this one is suspended in the next line until the request
    // ends.
    StartRoutine(DownloadProgress(request, progressCallback));
    co_await request->SendWebRequest();
    // Reporting the lost connection does not end the routine; the error text below decides what
    // the caller hears.
    if (request->IsHttpError() || request->IsNetworkError())
        if (auto* connection = Managers::InternetConnectionManager::Instance())
            connection->OnConnectionLost();
    if (request->GetError().empty()) {
        if (callback) callback(request->GetDecoded<Engine::Bundles::ContentBundle>(), targetVersion);
    } else {
        Engine::Log::Error(request->GetError());
        // The version asked for goes along with the null bundle, so a caller must test the bundle
        // and not the version.
        if (callback) callback(nullptr, targetVersion);
    }
}

Engine::Routine AssetBundleDownloader::DownloadProgress(std::shared_ptr<Engine::Net::WebRequest> request,
                                                        Progress progressCallback) {
    // A request already finished at the first look reports no progress at all, not even the final
    // 1.
    if (request->IsDone()) co_return;
    while (true) {
        if (request->IsDone()) {
            Engine::Log::Info("Done");
            // The 1 means finished, not successful: the request's error is not looked at here.
            if (progressCallback) progressCallback(1);
            co_return;
        }
        const float fraction = request->GetDownloadProgress();
        Engine::Log::Info("Downloaded " +
                          Engine::Strings::Culture::Current().FormatNumber(fraction * 100.0, 1) + " %");
        if (progressCallback) progressCallback(fraction);
        // With a look every 0.1 seconds, the final 1 can arrive after the completion callback has
        // already run.
        co_await Engine::Seconds{0.1};
    }
}

} // namespace AssetBundles
