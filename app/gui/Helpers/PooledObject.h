#pragma once
#include "engine/core/Component.h"

namespace Helpers {

class SimpleObjectPool;

// Marks an object made by a pool, naming that pool.
class PooledObject : public Engine::Component {
public:
    Engine::WeakRef<SimpleObjectPool> pool;
};

} // namespace Helpers
