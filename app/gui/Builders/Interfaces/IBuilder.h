#pragma once
#include "engine/core/SceneObject.h"

namespace Gui::Builders::Interfaces {

// A view filled from one object: a list item, a sheet, a panel.
template <class T> class IBuilder {
public:
    virtual ~IBuilder() = default;
    // The object shown, or an empty value.
    virtual T GetObject() const = 0;
    virtual void Setup(T obj) = 0;
    virtual void Clear() = 0;
    virtual void RefreshGui() = 0;
    virtual Engine::SceneObject& GetSceneObject() const = 0;
};

} // namespace Gui::Builders::Interfaces
