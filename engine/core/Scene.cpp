/*
 * Owns a scene's root objects, finds objects by path, brings the roots to life once, and destroys
 * them from the last one back.
 */
#include "engine/core/Scene.h"

namespace Engine {

Scene::~Scene() { DestroyAll(); }

// For "A/B/C" the root A is asked for "B/C". Of several roots with the same name, only the first
// is searched.
SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (const auto& object : _roots)
        if (object->GetName() == root)
            return slash == std::string_view::npos ? object.get() : object->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::BringToLife() {
    if (_live) return;
    _live = true;
    std::vector<SceneObject*> roots;
    for (auto& root : _roots) roots.push_back(root.get());
    SceneObject::BringToLife(roots);
}

void Scene::Adopt(SceneObject& root) {
    std::unique_ptr<SceneObject> object = root.Detach();
    object->SetSceneRecursive(*this);
    _roots.push_back(std::move(object));
}

void Scene::DestroyAll() {
    while (!_roots.empty()) _roots.back()->DestroyNow();
}

} // namespace Engine
