#pragma once
#include "engine/core/Asset.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// The app's data assets by path ("folder/name"), registered by the content loaders at start.
class Resources {
public:
    // Registers the asset (replacing any under that path) and tells it it has been loaded.
    static void Add(const std::string& path, std::shared_ptr<Asset> asset);
    static void Clear();

    template <class T> static std::shared_ptr<T> Load(const std::string& path) {
        auto it = Assets().find(Normalise(path));
        return it == Assets().end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    // Every asset of type T whose path is under `folder` ("/" or "" for all), in path order.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> found;
        const std::string prefix = Normalise(folder);
        for (const auto& [path, asset] : Assets())
            if (prefix.empty() || path.compare(0, prefix.size() + 1, prefix + "/") == 0)
                if (auto typed = std::dynamic_pointer_cast<T>(asset)) found.push_back(std::move(typed));
        return found;
    }

private:
    static std::string Normalise(const std::string& path);
    static std::map<std::string, std::shared_ptr<Asset>>& Assets();
};

} // namespace Engine
