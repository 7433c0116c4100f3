#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace Helpers {

// Hands out objects made from one template, reusing the ones given back.
class SimpleObjectPool : public Engine::Component {
public:
    // "template" in the scene data; the word is reserved here.
    Engine::Template objectTemplate;

    // A spare object, or a new one; at the top level of the scene and active. Null when the template
    // cannot be built.
    Engine::SceneObject* GetObject();
    // Keeps an object of this pool for later; destroys one from elsewhere.
    void ReturnObject(Engine::SceneObject& toReturn);
    std::size_t GetInactiveCount() const { return _inactiveInstances.size(); }

private:
    std::vector<Engine::WeakRef<Engine::SceneObject>> _inactiveInstances;
};

} // namespace Helpers
