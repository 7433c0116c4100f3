#pragma once
#include "engine/core/Scenes.h"

#include <vector>

namespace Helpers::InterfaceHelper {

// Every component of type T (an interface or a class) on the active scene's active objects, root by root.
template <class T> std::vector<T*> Find() {
    std::vector<T*> found;
    Engine::Scene* scene = Engine::Scenes::Get().GetActive();
    if (!scene) return found;
    for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
        for (T* t : scene->GetRoot(i).GetComponentsInChildren<T>(false)) found.push_back(t);
    return found;
}

} // namespace Helpers::InterfaceHelper
