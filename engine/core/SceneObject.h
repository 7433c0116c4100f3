#pragma once
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;
class Scene;
class Transform;

// A node of a scene: a name, an active flag, a parent, ordered children it owns, and components it owns.
// The first component is always its Transform (a RectTransform for UI objects).
class SceneObject : public Object {
public:
    // Creates an object under `parent`, or at the root of the active scene. `transform` replaces the plain
    // Transform (UI objects pass a RectTransform).
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr,
                               std::unique_ptr<Transform> transform = nullptr);
    static SceneObject& Create(std::string name, Scene& scene,
                               std::unique_ptr<Transform> transform = nullptr);
    ~SceneObject() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    Scene& GetScene() const { return *_scene; }
    // True once the object is part of a scene that has been brought to life.
    bool IsLive() const { return _live; }

    SceneObject* GetParent() const { return _parent; }
    void SetParent(SceneObject* parent);
    std::size_t GetChildCount() const { return _children.size(); }
    SceneObject& GetChild(std::size_t index) const { return *_children[index]; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a "child/grandchild" path of names.
    SceneObject* Find(std::string_view path) const;
    bool IsChildOf(const SceneObject& ancestor) const;

    Transform& GetTransform() const { return *_transform; }

    template <class T, class... A> T& AddComponent(A&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Goes up whenever any object is made, destroyed, moved in a hierarchy or reordered, or gains or loses a
    // component: what caches a walk of the scenes rebuilds it when this has changed. Active and enabled flags
    // do not count.
    static std::uint64_t HierarchyVersion() { return _hierarchyVersion; }

    // Marks this hierarchy live and runs its creation and enable steps (instantiation does this).
    void BringToLife() { BringToLife({this}); }
    // The same for several hierarchies at once: every creation step before any enable step.
    static void BringToLife(const std::vector<SceneObject*>& roots);

    // A root object kept across loads is left alone by Single scene loads: it moves to the runtime's
    // scene of kept objects (Scenes::KeptSceneName), which only the runtime's end unloads.
    void KeepAcrossLoads();
    // True from the start of its destruction: nothing made under it comes to life.
    bool IsDying() const { return _dying; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Component;
    friend class TemplateBuilder;

    SceneObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform);

    Component& Attach(std::unique_ptr<Component> component);
    void StartTransform();
    void CollectSubtree(std::vector<SceneObject*>& out, bool includeInactive) const;
    void PropagateActivation(bool active);
    // Runs the creation steps of these components, then their enable steps, then the routines their
    // builders started: the one order of every activation.
    static void Activate(const std::vector<WeakRef<Component>>& components);
    void DestroyNow();
    void RemoveComponent(Component& component);
    std::unique_ptr<SceneObject> Detach();
    void SetSceneRecursive(Scene& scene);

    std::string _name;
    Scene* _scene;
    SceneObject* _parent = nullptr;
    bool _activeSelf = true;
    bool _live = false;
    bool _dying = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    static inline std::uint64_t _hierarchyVersion = 0; // main thread only, like the scenes
};

// Asks for the object's destruction at the end of the frame. Safe during iteration and when asked twice.
void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace Engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace Engine {

template <class T, class... A> T& SceneObject::AddComponent(A&&... args) {
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *component;
    UpdateSteps<T>::Mark(ref);
    Attach(std::move(component));
    return ref;
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(objects, includeInactive);
    for (SceneObject* o : objects)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    CollectSubtree(objects, includeInactive);
    std::vector<T*> found;
    for (SceneObject* o : objects)
        for (const auto& c : o->_components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
}

template <class T> T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

} // namespace Engine
