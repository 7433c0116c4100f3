/*
 * Keeps the scene tree and decides when its components' steps run. Parents own their children and
 * scenes own their roots, so moving or destroying an object means taking its pointer out of one
 * list. New objects and components start at once if their object is live and active; otherwise
 * they wait for BringToLife, SetActive or SetParent to reach them. Starting always goes through
 * Activate. Steps can change the tree while they run, so walks collect weak references first and
 * check each one again before using it.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <fmt/format.h>

namespace Engine {

SceneObject::SceneObject(std::string name, Scene& scene, std::unique_ptr<Transform> transform)
    : _name(std::move(name)), _scene(&scene) {
    ++_hierarchyVersion;
    if (!transform) transform = std::make_unique<Transform>();
    _transform = transform.get();
    _transform->_noUpdate = _transform->_noLateUpdate = true; // see Transform::OnUpdate
    Attach(std::move(transform));
}

// Calls neither RunDisable nor RunDestroy; DestroyNow runs those before it lets the object go.
// Components are popped one by one because clearing a vector promises no order.
SceneObject::~SceneObject() {
    ++_hierarchyVersion;
    // Children first, then components in reverse order, so nothing outlives what it was attached to.
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent,
                                 std::unique_ptr<Transform> transform) {
    if (parent) {
        // The constructor is private, so make_unique cannot reach it.
        std::unique_ptr<SceneObject> object(
            new SceneObject(std::move(name), *parent->_scene, std::move(transform)));
        SceneObject& ref = *object;
        ref._parent = parent;
        // A child made under a dying parent is owned and later freed like any other, but takes
        // over the dying flag and stays not live, so Activate refuses its components.
        ref._live = parent->_live && !parent->_dying;
        ref._dying = parent->_dying;
        // The object is in the tree before its transform starts, so creation steps already see it
        // among its parent's children.
        parent->_children.push_back(std::move(object));
        ref.StartTransform();
        return ref;
    }
    return Create(std::move(name), Scenes::Get().GetTarget(), std::move(transform));
}

SceneObject& SceneObject::Create(std::string name, Scene& scene, std::unique_ptr<Transform> transform) {
    std::unique_ptr<SceneObject> object(new SceneObject(std::move(name), scene, std::move(transform)));
    SceneObject& ref = *object;
    // Set only after construction: the constructor's own Attach sees a false flag and leaves the
    // transform for StartTransform.
    ref._live = scene.IsLive();
    scene._roots.push_back(std::move(object));
    ref.StartTransform();
    return ref;
}

// The transform is attached before the object knows whether it is live; a live one starts it now.
void SceneObject::StartTransform() {
    if (_live && IsActiveInHierarchy()) Activate({WeakRef<Component>(_transform)});
}

// One inactive ancestor is enough to make the whole branch below it inactive, whatever the flags
// of the objects in it.
bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Must be set before Activate, which reads the component's object to decide whether it may
    // run.
    ref._object = this;
    _components.push_back(std::move(component));
    ++_hierarchyVersion;
    if (_live && !_dying && IsActiveInHierarchy()) Activate({WeakRef<Component>(&ref)});
    return ref;
}

// Appends to `out` without clearing it. With `includeInactive` false, an inactive starting object
// adds nothing, and an inactive child is left out with everything below it.
void SceneObject::CollectSubtree(std::vector<SceneObject*>& out, bool includeInactive) const {
    if (!includeInactive && !IsActiveInHierarchy()) return;
    // Iterative pre-order walk: deep hierarchies must not exhaust the stack.
    std::vector<const SceneObject*> stack{this};
    while (!stack.empty()) {
        const SceneObject* o = stack.back();
        stack.pop_back();
        out.push_back(const_cast<SceneObject*>(o));
        // Pushed in reverse so the first child is popped first: for children A and B, B goes on
        // the stack before A, and A's descendants come out before B.
        for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
            if (includeInactive || (*it)->_activeSelf) stack.push_back(it->get());
    }
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    const bool wasActive = IsActiveInHierarchy();
    _activeSelf = active;
    // The flag alone may change nothing: under an inactive parent the object was inactive before
    // and still is, so no step runs. When the state did flip, `!wasActive` is the new one.
    if (_live && wasActive != IsActiveInHierarchy()) PropagateActivation(!wasActive);
}

// Runs after the flag or parent has changed. That is why deactivation walks by itself:
// CollectSubtree without inactive objects would stop at this object, which already counts as
// inactive.
void SceneObject::PropagateActivation(bool active) {
    std::vector<SceneObject*> objects;
    if (active)
        CollectSubtree(objects, false);
    else {
        // Collect what was active: every descendant whose own flag is on.
        std::vector<const SceneObject*> stack{this};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            objects.push_back(const_cast<SceneObject*>(o));
            for (auto it = o->_children.rbegin(); it != o->_children.rend(); ++it)
                if ((*it)->_activeSelf) stack.push_back(it->get());
        }
    }
    if (active) {
        // Gathered for the whole branch first, so creation steps of deep children still come
        // before the enable steps of the object at the top.
        std::vector<WeakRef<Component>> components;
        for (SceneObject* o : objects)
            for (auto& c : o->_components) components.emplace_back(c.get());
        Activate(components);
        return;
    }
    std::vector<WeakRef<SceneObject>> refs(objects.begin(), objects.end());
    for (auto& ref : refs) {
        SceneObject* o = ref.Get();
        // An earlier disable step may have destroyed this object or switched its branch on again;
        // then it must not be disabled.
        if (!o || o->IsActiveInHierarchy()) continue;
        std::vector<WeakRef<Component>> components;
        // Copied because a disable step may add components and so reallocate the vector being
        // walked.
        for (auto& c : o->_components) components.emplace_back(c.get());
        for (auto& cref : components)
            if (Component* c = cref.Get()) c->RunDisable(true);
    }
}

// For components A and B the order is create A, create B, enable A, enable B, then their deferred
// routines. A disabled component is still created and only misses the enable pass. Reactivation
// comes through here too, so RunCreate is called again on components that were created before.
void SceneObject::Activate(const std::vector<WeakRef<Component>>& components) {
    // Each step checks again: an earlier one may have deactivated, disabled or destroyed what follows.
    const auto ready = [](Component* c) {
        return c && !c->_object->_dying && c->_object->IsActiveInHierarchy();
    };
    for (auto& ref : components)
        if (Component* c = ref.Get(); ready(c)) c->RunCreate();
    for (auto& ref : components)
        if (Component* c = ref.Get(); ready(c) && c->_enabled) c->RunEnable();
    for (auto& ref : components)
        if (Component* c = ref.Get(); ready(c)) c->StartDeferredRoutines();
}

void SceneObject::BringToLife(const std::vector<SceneObject*>& roots) {
    std::vector<SceneObject*> all;
    for (SceneObject* root : roots) root->CollectSubtree(all, true);
    // Every object is marked before the first step runs, so a component that a creation step adds
    // to an active object starts through Attach. Inactive objects are marked too, which lets a
    // later SetActive start them.
    for (SceneObject* o : all) o->_live = true;
    std::vector<WeakRef<Component>> components;
    for (SceneObject* o : all)
        if (o->IsActiveInHierarchy())
            for (auto& c : o->_components) components.emplace_back(c.get());
    Activate(components);
}

void SceneObject::KeepAcrossLoads() {
    if (_parent) {
        Log::Error(fmt::format("Only a root object can be kept across loads, not \"{}\"", _name));
        return;
    }
    Scenes::Get().Keep(*this);
}

// Hands ownership to the caller, who must put the object in another list or let it be destroyed.
// It relies on the object being in its owner's list. `_scene` stays as it was, which SetParent
// uses to find the roots when the new parent is null.
std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    ++_hierarchyVersion;
    return self;
}

void SceneObject::SetSceneRecursive(Scene& scene) {
    _scene = &scene;
    for (auto& child : _children) child->SetSceneRecursive(scene);
}

// Starts at the parent, so an object is not its own child; SetParent tests that case separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent) {
    if (parent == _parent) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error(fmt::format("Cannot parent \"{}\" under itself or one of its children", _name));
        return;
    }
    // Read before the move, since the answer depends on the old ancestors. An active object put
    // under an inactive parent goes from true to false and gets its disable steps.
    const bool wasActive = IsActiveInHierarchy();
    std::unique_ptr<SceneObject> self = Detach();
    if (parent) {
        _parent = parent;
        if (_scene != parent->_scene) SetSceneRecursive(*parent->_scene);
        parent->_children.push_back(std::move(self));
    } else {
        _scene->_roots.push_back(std::move(self));
    }
    _transform->OnParentChanged();
    if (_live && wasActive != IsActiveInHierarchy()) PropagateActivation(!wasActive);
}

std::size_t SceneObject::GetSiblingIndex() const {
    const auto& siblings = _parent ? _parent->_children : _scene->_roots;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    const std::size_t from = GetSiblingIndex();
    // Clamps to the last place: with three siblings, the huge index from SetAsLastSibling becomes
    // 2. The index is the final position, counted after removal: moving A to 2 in A, B, C gives B,
    // C, then B, C, A.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + std::ptrdiff_t(from));
    siblings.insert(siblings.begin() + std::ptrdiff_t(index), std::move(self));
    ++_hierarchyVersion;
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(std::size_t(-1)); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// An empty path gives this object itself. For "arm/hand" the first round matches "arm" and leaves
// "hand" for the next. Among children of the same name the first wins, with no return to the
// others if the rest of the path fails below it. Inactive objects are found too.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

void SceneObject::RemoveComponent(Component& component) {
    if (&component == _transform) {
        Log::Error(fmt::format("The transform of \"{}\" cannot be destroyed", _name));
        return;
    }
    component.RunDestroy();
    // Looked up by address only after RunDestroy, because the destroy step may have changed the
    // vector.
    std::erase_if(_components, [&](const auto& c) { return c.get() == &component; });
    ++_hierarchyVersion;
}

void SceneObject::DestroyNow() {
    std::vector<SceneObject*> all;
    CollectSubtree(all, true);
    // Marked before any step runs, so whatever the steps attach or create below is kept from
    // starting.
    for (SceneObject* o : all) o->_dying = true;
    std::vector<WeakRef<Component>> components;
    for (SceneObject* o : all)
        for (auto& c : o->_components) components.emplace_back(c.get());
    // All disable steps in the branch finish before the first destroy step, so a disable step can
    // still use components elsewhere in the branch.
    for (auto& ref : components)
        if (Component* c = ref.Get()) c->RunDisable(true);
    for (auto& ref : components)
        if (Component* c = ref.Get()) c->RunDestroy();
    // Disable and destroy steps may have added objects and components under the dying ones: they never
    // came to life, and end here without callbacks.
    all.clear();
    CollectSubtree(all, true);
    for (SceneObject* o : all)
        for (auto& c : o->_components) c->RunDestroy();
    // Dropping the detached pointer deletes this object; nothing here may touch a member
    // afterwards.
    Detach().reset();
}

void Destroy(SceneObject& object) {
    // MarkDestroying decides whether the object is queued, which keeps a repeated request from
    // entering the queue twice.
    if (object.MarkDestroying()) Runtime::Current().QueueDestroy(object);
}

void Destroy(Component& component) {
    if (component.MarkDestroying()) Runtime::Current().QueueDestroy(component);
}

} // namespace Engine
