#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <vector>

namespace Engine::Render {

// Every component of type T in the given scenes, active or not, in scene and hierarchy order (pre-order). The
// scenes are walked again only when the hierarchy or the list of scenes has changed, so a frame in which
// neither did reads the list as it was, without walking or allocating.
template <class T> class ComponentList {
public:
    const std::vector<T*>& Of(const std::vector<Scene*>& scenes) {
        const std::uint64_t version = SceneObject::HierarchyVersion();
        if (_walked && version == _version && scenes == _scenes) return _all;
        _all.clear();
        for (const Scene* scene : scenes)
            for (std::size_t i = 0; i < scene->GetRootCount(); ++i) Walk(scene->GetRoot(i));
        _scenes = scenes;
        _version = version;
        _walked = true;
        return _all;
    }

private:
    void Walk(const SceneObject& object) {
        for (const auto& component : object.Components())
            if (auto* c = dynamic_cast<T*>(component.get())) _all.push_back(c);
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) Walk(object.GetChild(i));
    }

    std::vector<T*> _all;
    std::vector<Scene*> _scenes;
    std::uint64_t _version = 0;
    bool _walked = false;
};

// A stable sort that needs no room of its own (std::stable_sort asks the heap for a buffer on every call),
// for the few cameras and canvases of a frame.
template <class T, class Less> void SortStably(std::vector<T>& items, Less less) {
    for (std::size_t i = 1; i < items.size(); ++i)
        for (std::size_t j = i; j > 0 && less(items[j], items[j - 1]); --j) std::swap(items[j], items[j - 1]);
}

} // namespace Engine::Render
