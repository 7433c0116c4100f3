/*
 * Caches sprites by address and lets simultaneous requests for one address and box share a
 * download. A sprite's box is remembered beside it, so a lookup can tell whether the cached
 * picture is large enough; a missing box stands for the whole picture. The maps have to stay in
 * step, which AddSprite and Clear see to.
 */
#include "app/core/Static/DownloadedAssets.h"

namespace Static {

namespace {
// Along one side: a limit of 0 is the whole picture, which holds any other.
bool Holds(int limit, int wanted) { return limit == 0 || (wanted != 0 && limit >= wanted); }
// Both sides must hold: (512, 0) holds (256, 900), but (512, 512) does not hold (0, 256), which
// wants the full width.
bool Holds(DownloadedAssets::Box outer, DownloadedAssets::Box inner) {
    return Holds(outer.first, inner.first) && Holds(outer.second, inner.second);
}
} // namespace

std::map<std::string, std::shared_ptr<Engine::Sprite>>& DownloadedAssets::DownloadedSprites() {
    static std::map<std::string, std::shared_ptr<Engine::Sprite>> sprites;
    return sprites;
}

std::map<std::string, DownloadedAssets::Box>& DownloadedAssets::DecodedBoxes() {
    static std::map<std::string, Box> boxes;
    return boxes;
}

std::shared_ptr<Engine::Sprite> DownloadedAssets::GetSprite(const std::string& url, std::optional<Box> box) {
    auto it = DownloadedSprites().find(url);
    if (it == DownloadedSprites().end() || !box)
        return it == DownloadedSprites().end() ? nullptr : it->second;
    auto decoded = DecodedBoxes().find(url);
    return decoded == DecodedBoxes().end() || Holds(decoded->second, *box) ? it->second : nullptr;
}

void DownloadedAssets::AddSprite(const std::string& url, std::shared_ptr<Engine::Sprite> sprite, Box box) {
    auto decoded = DecodedBoxes().find(url);
    const Box held = decoded == DecodedBoxes().end() ? Box{0, 0} : decoded->second;
    // A sprite held for (100, 100) gives way to one for (200, 200), but not to (200, 50), which is
    // smaller along one side. A whole picture is never replaced.
    if (DownloadedSprites().contains(url) && !(Holds(box, held) && box != held)) return;
    DownloadedSprites()[url] = std::move(sprite);
    if (box == Box{0, 0})
        DecodedBoxes().erase(url);
    else
        DecodedBoxes()[url] = box;
}

void DownloadedAssets::Clear() {
    DownloadedSprites().clear();
    DecodedBoxes().clear();
    // An answer still on its way then finds no receivers and is dropped, unless the same key was
    // asked for again.
    PendingDownloads().clear();
}

std::map<std::pair<std::string, DownloadedAssets::Box>, std::vector<DownloadedAssets::Receiver>>&
DownloadedAssets::PendingDownloads() {
    static std::map<std::pair<std::string, Box>, std::vector<Receiver>> pending;
    return pending;
}

void DownloadedAssets::Download(const std::string& url, Box box, const Sender& send, Receiver received) {
    auto key = std::make_pair(url, box);
    auto [pending, first] = PendingDownloads().try_emplace(key);
    // Queued before `send` runs, so a sender that answers at once still finds this receiver.
    pending->second.push_back(std::move(received));
    if (!first) return;
    send([key](Engine::Net::WebRequest& request) {
        // Taken out first: a receiver may ask for the address again, which starts a new download.
        auto receivers = PendingDownloads().extract(key);
        if (receivers.empty()) return;
        for (Receiver& receiver : receivers.mapped()) receiver(request);
    });
}

} // namespace Static
