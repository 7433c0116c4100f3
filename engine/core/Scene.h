#pragma once
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A loaded scene: a name and its root objects, in order.
class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return _name; }
    std::size_t GetRootCount() const { return _roots.size(); }
    SceneObject& GetRoot(std::size_t index) const { return *_roots[index]; }
    // Finds an object by a "root/child/..." path of names.
    SceneObject* Find(std::string_view path) const;
    // True once the scene has been brought to life (its creation steps have run).
    bool IsLive() const { return _live; }

    SceneObject& CreateObject(std::string name, std::unique_ptr<Transform> transform = nullptr) {
        return SceneObject::Create(std::move(name), *this, std::move(transform));
    }

    // Runs the creation and enable steps of everything built so far, and of everything added later.
    void BringToLife();
    // Moves a root object of another scene to the end of this one's roots.
    void Adopt(SceneObject& root);
    // Destroys every object now, running their disable and destroy steps.
    void DestroyAll();

private:
    friend class SceneObject;
    std::string _name;
    bool _live = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace Engine
