/*
 * Keeps assets in one map whose keys have no outer slashes, so "/ui/icons/" and "ui/icons" name
 * the same entry.
 */
#include "engine/core/Resources.h"

namespace Engine {

std::map<std::string, std::shared_ptr<Asset>>& Resources::Assets() {
    static std::map<std::string, std::shared_ptr<Asset>> assets;
    return assets;
}

std::string Resources::Normalise(const std::string& path) {
    std::size_t begin = 0, end = path.size();
    while (begin < end && path[begin] == '/') ++begin;
    while (end > begin && path[end - 1] == '/') --end;
    return path.substr(begin, end - begin);
}

void Resources::Add(const std::string& path, std::shared_ptr<Asset> asset) {
    // Runs before the asset can be found by path; a null asset is still stored.
    if (asset) asset->OnLoaded();
    Assets()[Normalise(path)] = std::move(asset);
}

void Resources::Clear() { Assets().clear(); }

} // namespace Engine
