#pragma once
#include <cstdint>

namespace Engine {

// The clock of the current runtime. It is virtual: it advances only when the runtime steps a frame.
class Time {
public:
    // Scaled seconds since start, and this frame's scaled step.
    static double GetTime();
    static float DeltaTime();
    // Real seconds, whatever the time scale.
    static double RealTimeSinceStartup();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
};

} // namespace Engine
