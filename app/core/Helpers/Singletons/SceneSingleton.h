#pragma once
#include "engine/core/Component.h"
#include "engine/core/Find.h"

namespace Helpers::Singletons {

// A manager reached through a static instance. The latest one created wins; when there is none (or it
// was destroyed), the first active one in the loaded scenes is looked up, and the result may be null.
template <class T> class SceneSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = Engine::FindObjectOfType<T>();
        return _instance.Get();
    }

protected:
    void OnBeforeCreate() override { _instance = static_cast<T*>(this); }

private:
    static inline Engine::WeakRef<T> _instance;
};

} // namespace Helpers::Singletons
