#pragma once
#include "engine/image/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine::Net {
class WebRequest;
}

namespace Static {

// Sprites made from downloaded pictures, by address, for the whole run: each address is fetched once.
class DownloadedAssets {
public:
    // The cached sprite, or null.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& url);
    // Keeps the first sprite given for an address.
    static void AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite);
    // Forgets every sprite and every download on its way.
    static void Clear();

    using Receiver = std::function<void(Engine::Net::WebRequest&)>;
    using Sender = std::function<void(Receiver done)>;
    // Hands `received` the answer for that address: the download already on its way when there is one,
    // otherwise the one `send` starts (it must call `done` with the finished request). Everyone asking for
    // an address at once shares one download.
    static void Download(const std::string& url, const Sender& send, Receiver received);

    static std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedSprites();

private:
    static std::map<std::string, std::vector<Receiver>>& PendingDownloads();
};

} // namespace Static
