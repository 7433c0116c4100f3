/*
 * Keeps inactive scene objects in a first-in, first-out queue of weak references. OnStart fills
 * it, Get takes from the front and Return puts back at the end.
 */
#include "app/core/Vantor/Core/ObjectPool.h"

#include "engine/core/Scene.h"

namespace Vantor::Core {

void ObjectPool::OnStart() { Add(startSize); }

void ObjectPool::Add(int count) {
    for (int i = 0; i < count; ++i) {
        Engine::SceneObject* object = Engine::Instantiate(objectTemplate, GetSceneObject().GetScene());
        // One failed build ends the whole batch, as the same template would be used again.
        if (!object) return;
        _availableObjects.emplace_back(object);
        object->SetActive(false);
    }
}

Engine::SceneObject* ObjectPool::Get() {
    // Objects destroyed by someone else while pooled are skipped.
    while (!_availableObjects.empty() && !_availableObjects.front()) _availableObjects.pop_front();
    // An empty pool grows by one; if it is still empty after that, the template could not be
    // built.
    if (_availableObjects.empty()) Add(1);
    if (_availableObjects.empty()) return nullptr;
    Engine::SceneObject* object = _availableObjects.front().Get();
    _availableObjects.pop_front();
    return object;
}

void ObjectPool::Return(Engine::SceneObject& object) {
    _availableObjects.emplace_back(&object);
    object.SetActive(false);
}

} // namespace Vantor::Core
