#pragma once
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/ContentBundle.h"
#include "engine/bundles/GltfModel.h"
#include "engine/core/SceneObject.h"

namespace Engine::Bundles {

// The state of one bundle that its templates also hold, so that a template copied out of the bundle sees
// the bundle unloaded.
struct ContentBundle::Shared {
    std::string name;
    BundleManifest manifest;
    std::map<std::string, std::shared_ptr<const GltfModel>, std::less<>> models; // null: could not be read
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, std::shared_ptr<const std::string>, std::less<>> videos;
    std::vector<std::string> errors;
    std::vector<Template> templates;
    std::size_t main = 0;
    std::vector<WeakRef<SceneObject>> instances;
    bool loaded = true;
};

} // namespace Engine::Bundles
