#pragma once

namespace Engine {

// Mesa's software rasteriser starts a thread per core and wakes every one of them for each frame; for a
// phone-sized window the waking costs more CPU than the filling they share (at 450x800 on 15 cores, 7.7 ms
// of process CPU a frame with 15 threads, 4.3 ms with 2). Hardware drivers ignore the setting.
class SoftwareRasterThreads {
public:
    // The threads a window of this size is given: 2, one more per 600,000 pixels, at most 4.
    static int For(int width, int height);
    // Before the window's GL driver loads: sets LP_NUM_THREADS for the size, unless the user set it.
    static void Limit(int width, int height);
};

} // namespace Engine
