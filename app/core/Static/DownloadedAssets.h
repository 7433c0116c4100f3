#pragma once
#include "engine/image/Sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Static {

// Sprites made from downloaded pictures, by address, for the whole run: each address is fetched once for the
// largest box it is shown in. A box is in pixels, 0 along a side meaning the picture's whole size there.
class DownloadedAssets {
public:
    using Box = std::pair<int, int>;

    // The cached sprite, or null; with a box, null too when it was scaled down to fit a smaller one.
    static std::shared_ptr<Engine::Sprite> GetSprite(const std::string& url, std::optional<Box> box = std::nullopt);
    // Keeps the first sprite given for an address, unless a later one was made for a box that holds its own.
    static void AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite, Box box = {0, 0});
    static void Clear() { DownloadedSprites().clear(), DecodedBoxes().clear(); }

    static std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedSprites();

private:
    // The box each sprite was decoded for; none for whole pictures.
    static std::map<std::string, Box>& DecodedBoxes();
};

} // namespace Static
