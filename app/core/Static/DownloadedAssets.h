#pragma once
#include "engine/image/Sprite.h"

#include <map>
#include <memory>
#include <string>

namespace Static {

// Sprites made from downloaded pictures, by address, for the whole run: each address is fetched once.
class DownloadedAssets {
public:
    // The cached sprite, or null.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& url);
    // Keeps the first sprite given for an address.
    static void AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite);
    static void Clear() { DownloadedSprites().clear(); }

    static std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedSprites();
};

} // namespace Static
