#pragma once
#include "engine/core/SceneObject.h"

#include <vector>

namespace Gui::Interfaces {

// A list of items made from objects of one type.
template <class T> class IGuiList {
public:
    virtual ~IGuiList() = default;
    virtual void Setup(const std::vector<T>& objectList) = 0;
    virtual void Add(T obj) = 0;
    virtual void SetupAddedItem(Engine::SceneObject& instance, T obj) = 0;
    virtual void Remove(T obj) = 0;
    virtual void ClearList() = 0;
    virtual const std::vector<T>& GetObjectList() const = 0;
};

} // namespace Gui::Interfaces
