#pragma once
#include "engine/image/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Net {
class WebRequest;
}

namespace Static {

// Sprites made from downloaded pictures, by address, for the whole run: each address is fetched once for the
// largest box it is shown in. A box is in pixels, 0 along a side meaning the picture's whole size there.
class DownloadedAssets {
public:
    using Box = std::pair<int, int>;

    // The cached sprite, or null; with a box, null too when it was scaled down to fit a smaller one.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& url,
                                                     std::optional<Box> box = std::nullopt);
    // Keeps the first sprite given for an address, unless a later one was made for a box that holds its own.
    static void AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite, Box box = {0, 0});
    // Forgets every sprite and every download on its way.
    static void Clear();

    using Receiver = std::function<void(Engine::Net::WebRequest&)>;
    using Sender = std::function<void(Receiver done)>;
    // Hands `received` the answer for that address and box: the download already on its way when there is
    // one, otherwise the one `send` starts (it must call `done` with the finished request). Everyone asking
    // for an address at one size at once shares one download.
    static void Download(const std::string& url, Box box, const Sender& send, Receiver received);

    static std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedSprites();

private:
    // The box each sprite was decoded for; none for whole pictures.
    static std::map<std::string, Box>& DecodedBoxes();
    static std::map<std::pair<std::string, Box>, std::vector<Receiver>>& PendingDownloads();
};

} // namespace Static
