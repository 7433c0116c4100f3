/*
 * Gives access to a loaded bundle through the Shared state that its templates also look at. Unload
 * empties that state but leaves the name and the errors readable. Lookups answer null for unknown
 * names, and for every name once unloaded.
 */
#include "engine/bundles/ContentBundle.h"

#include "engine/bundles/ContentBundleShared.h"

#include <algorithm>

namespace Engine::Bundles {

ContentBundle::ContentBundle(std::shared_ptr<Shared> shared) : _shared(std::move(shared)) {}

ContentBundle::~ContentBundle() = default;

const std::string& ContentBundle::GetName() const { return _shared->name; }

const std::vector<Template>& ContentBundle::GetAllTemplates() const { return _shared->templates; }

const Template* ContentBundle::GetMainTemplate() const {
    // One range test covers both a manifest without templates and an unloaded bundle, since Unload
    // does not reset main.
    return _shared->main < _shared->templates.size() ? &_shared->templates[_shared->main] : nullptr;
}

const Template* ContentBundle::GetTemplate(std::string_view name) const {
    const auto it = std::find_if(_shared->templates.begin(), _shared->templates.end(),
                                 [&](const Template& t) { return t.GetName() == name; });
    // Points into the template list, so it is valid only until Unload.
    return it == _shared->templates.end() ? nullptr : &*it;
}

std::shared_ptr<Texture> ContentBundle::GetTexture(std::string_view name) const {
    const auto it = _shared->textures.find(name);
    return it == _shared->textures.end() ? nullptr : it->second;
}

std::shared_ptr<const std::string> ContentBundle::GetVideoClip(std::string_view name) const {
    const auto it = _shared->videos.find(name);
    return it == _shared->videos.end() ? nullptr : it->second;
}

const std::vector<std::string>& ContentBundle::GetErrors() const { return _shared->errors; }

std::size_t ContentBundle::LiveInstanceCount() const {
    // Dead objects stay in the list until Unload, so each reference is tested instead of taking
    // the size.
    return static_cast<std::size_t>(std::count_if(_shared->instances.begin(), _shared->instances.end(),
                                                  [](const WeakRef<SceneObject>& o) { return bool(o); }));
}

bool ContentBundle::IsLoaded() const { return _shared->loaded; }

void ContentBundle::Unload() {
    if (!_shared->loaded) return;
    // Set before the objects are destroyed: a template used meanwhile throws instead of adding to
    // the list being walked.
    _shared->loaded = false;
    for (const WeakRef<SceneObject>& object : _shared->instances)
        if (SceneObject* o = object.Get()) Destroy(*o);
    _shared->instances.clear();
    _shared->templates.clear();
    _shared->models.clear();
    _shared->textures.clear();
    _shared->videos.clear();
}

} // namespace Engine::Bundles
