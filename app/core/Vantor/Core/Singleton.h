#pragma once
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"

namespace Vantor::Core {

// A manager reached through a static instance. The first one created wins; a second one logs an error
// and stays unregistered. There is no lookup.
template <class T> class Singleton : public Engine::Component {
public:
    static T* Instance() { return _instance.Get(); }

protected:
    void OnBeforeCreate() override {
        if (_instance) {
            Engine::Log::Error("Multiple instances of " + Engine::TypeName<T>() + " is not allowed");
            return;
        }
        _instance = static_cast<T*>(this);
    }

private:
    static inline Engine::WeakRef<T> _instance;
};

} // namespace Vantor::Core
