#pragma once
#include "engine/core/Scenes.h"

#include <vector>

namespace Engine {

// Every component of type T on objects active in the hierarchy of the loaded scenes, scene by scene,
// root by root, in hierarchy order.
template <class T> std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    for (Scene* scene : Scenes::Get().Loaded())
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
            for (T* t : scene->GetRoot(i).GetComponentsInChildren<T>(false)) found.push_back(t);
    return found;
}

// The first such component, or null.
template <class T> T* FindObjectOfType() {
    for (Scene* scene : Scenes::Get().Loaded())
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
            if (T* t = scene->GetRoot(i).GetComponentInChildren<T>(false)) return t;
    return nullptr;
}

} // namespace Engine
