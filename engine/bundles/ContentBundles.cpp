/*
 * Joins the bundle cache and the bundle loader to the web requests through two callbacks. The
 * first answers a request from the cache, and the second turns the finished body into a loaded
 * bundle, storing it beforehand when the cache holds another version. Both work on one shared
 * cache, so what one request stores can answer a later one.
 */
#include "engine/bundles/ContentBundles.h"

#include "engine/bundles/BundleLoader.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"

#include <fmt/format.h>
#include <memory>

namespace Engine::Bundles {

void ContentBundles::Install(Net::WebRequests& requests, std::filesystem::path cacheFolder) {
    // Both callbacks hold a share of the cache, which keeps it alive after Install has returned.
    const auto cache = std::make_shared<BundleCache>(std::move(cacheFolder));
    requests.SetLocalAnswer(Net::DownloadKind::ContentBundle,
                            [cache](const Net::WebRequest& request) -> std::optional<Net::WebResponse> {
                                auto bytes = cache->Find(request.GetUrl(), request.GetBundleCacheVersion());
                                // No value means no local answer, which leaves the request to the
                                // network.
                                if (!bytes) return std::nullopt;
                                Net::WebResponse response;
                                response.status = 200;
                                response.body = std::move(*bytes);
                                return response;
                            });
    requests.SetDecoder(Net::DownloadKind::ContentBundle, [cache](Net::WebRequest& request) {
        // When storing fails, the request ends with that error and the body is not loaded.
        const std::uint32_t version = request.GetBundleCacheVersion();
        // A body that came from the cache is there already; a download replaces what the cache holds.
        if (cache->StoredVersion(request.GetUrl()) != version)
            if (auto stored =
                    cache->Store(request.GetUrl(), version, request.GetBundleChecksum(), request.GetText());
                !stored)
                return request.SetDecodeError(stored.ErrorText());
        auto bundle = BundleLoader::Load(request.GetText());
        if (!bundle) return request.SetDecodeError(bundle.ErrorText());
        // These errors do not refuse the bundle: they are logged and it is still handed over.
        for (const std::string& error : (*bundle)->GetErrors())
            Log::Warning(fmt::format("Content bundle {}: {}", (*bundle)->GetName(), error));
        request.SetDecoded(std::move(bundle).Value());
    });
}

} // namespace Engine::Bundles
