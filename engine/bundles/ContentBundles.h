#pragma once
#include "engine/bundles/BundleCache.h"

#include <filesystem>

namespace Engine::Net {
class WebRequests;
}

namespace Engine::Bundles {

// Content bundle downloads for one runtime's web requests: a request made with WebRequest::GetContentBundle
// is answered from the cache when it holds the address at the asked cache version, without the network;
// otherwise the download is stored in the cache (replacing an older version) and then loaded. The bundle is
// taken from the finished request with GetDecoded<ContentBundle>(); a download that is no bundle ends the
// request with an error text.
class ContentBundles {
public:
    // The cache lives in `cacheFolder` (the data folder's "bundles").
    static void Install(Net::WebRequests& requests, std::filesystem::path cacheFolder);
};

} // namespace Engine::Bundles
