#pragma once
#include "engine/core/Object.h"

#include <vector>

namespace Engine {

class Camera;

// The runtime's enabled cameras, in the order they were enabled.
class CameraRegistry {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    Camera* GetActive() const;

private:
    std::vector<WeakRef<Camera>> _cameras;
};

} // namespace Engine
