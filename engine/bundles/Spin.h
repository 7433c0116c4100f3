#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace Engine::Bundles {

// Turns its object about a local axis at a steady rate of scaled time (a bottle on show).
class Spin : public Component {
public:
    Vector3 axis{0, 1, 0};
    float degreesPerSecond = 0;

protected:
    void OnUpdate() override;
};

} // namespace Engine::Bundles
