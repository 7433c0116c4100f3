#pragma once
#include "engine/core/Asset.h"

namespace Vantor::Core {

// A stored data asset whose run-time state can be put back to its authored values.
class RuntimeObject : public Engine::Asset {
public:
    // Returns whether anything was reset.
    virtual bool Reset() = 0;
};

// A runtime object that resets itself each time it has been loaded.
class RuntimeScriptableObject : public RuntimeObject {
public:
    void OnLoaded() override { Reset(); }
};

} // namespace Vantor::Core
