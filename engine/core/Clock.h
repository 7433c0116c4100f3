#pragma once
#include <cstdint>

namespace Engine {

// What Time reads; kept by the runtime.
struct Clock {
    double time = 0;
    double realTime = 0;
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

} // namespace Engine
