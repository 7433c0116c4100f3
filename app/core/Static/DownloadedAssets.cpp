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

} // namespace Static
