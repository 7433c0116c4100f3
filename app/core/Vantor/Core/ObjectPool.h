#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <deque>

namespace Vantor::Core {

// A pool of scene objects made from one template. Objects handed out are not reactivated by the pool.
class ObjectPool : public Engine::Component {
public:
    Engine::Template objectTemplate;
    int startSize = 0;

    // Makes `count` more objects, each queued inactive.
    void Add(int count);
    // An available object, made when none is left; null only when the template cannot be built.
    Engine::SceneObject* Get();
    void Return(Engine::SceneObject& object);
    std::size_t AvailableCount() const { return _availableObjects.size(); }

protected:
    void OnStart() override;

private:
    std::deque<Engine::WeakRef<Engine::SceneObject>> _availableObjects;
};

} // namespace Vantor::Core
