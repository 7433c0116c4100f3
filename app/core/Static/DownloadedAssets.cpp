#include "app/core/Static/DownloadedAssets.h"

namespace Static {

std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedAssets::DownloadedSprites() {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> sprites;
    return sprites;
}

std::shared_ptr<Engine::Sprite> DownloadedAssets::GetSprite(const std::string& url) {
    auto it = DownloadedSprites().find(url);
    return it == DownloadedSprites().end() ? nullptr : it->second;
}

void DownloadedAssets::AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite) {
    DownloadedSprites().emplace(url, std::move(sprite));
}

void DownloadedAssets::Clear() {
    DownloadedSprites().clear();
    PendingDownloads().clear();
}

std::map<std::string, std::vector<DownloadedAssets::Receiver>>& DownloadedAssets::PendingDownloads() {
    static std::map<std::string, std::vector<Receiver>> pending;
    return pending;
}

void DownloadedAssets::Download(const std::string& url, const Sender& send, Receiver received) {
    auto [pending, first] = PendingDownloads().try_emplace(url);
    pending->second.push_back(std::move(received));
    if (!first) return;
    send([url](Engine::Net::WebRequest& request) {
        // Taken out first: a receiver may ask for the address again, which starts a new download.
        auto receivers = PendingDownloads().extract(url);
        if (receivers.empty()) return;
        for (Receiver& receiver : receivers.mapped()) receiver(request);
    });
}

} // namespace Static
