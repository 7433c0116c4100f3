/*
 * Reuses returned objects before building new ones, taking the latest return first. Each new
 * object gets a marker naming this pool, which ReturnObject checks before keeping it.
 */
#include "app/gui/Helpers/SimpleObjectPool.h"

#include "app/gui/Helpers/PooledObject.h"
#include "engine/core/Log.h"

namespace Helpers {

Engine::SceneObject* SimpleObjectPool::GetObject() {
    Engine::SceneObject* instance = nullptr;
    // A spare destroyed while waiting leaves a null reference; it is dropped and the next one
    // tried.
    while (!instance && !_inactiveInstances.empty()) {
        instance = _inactiveInstances.back().Get();
        _inactiveInstances.pop_back();
    }
    if (!instance) {
        instance = Engine::Instantiate(objectTemplate, GetSceneObject().GetScene());
        if (!instance) return nullptr;
        // Added once at creation; the marker stays on the object through later reuse.
        instance->AddComponent<PooledObject>().pool = this;
    }
    instance->SetParent(nullptr);
    instance->SetActive(true);
    return instance;
}

void SimpleObjectPool::ReturnObject(Engine::SceneObject& toReturn) {
    const PooledObject* marker = toReturn.GetComponent<PooledObject>();
    if (!marker || marker->pool.Get() != this) {
        Engine::Log::Warning(toReturn.GetName() +
                             " was returned to a pool it wasn't spawned from! Destroying.");
        Engine::Destroy(toReturn);
        return;
    }
    toReturn.SetParent(nullptr);
    toReturn.SetActive(false);
    _inactiveInstances.emplace_back(&toReturn);
}

} // namespace Helpers
