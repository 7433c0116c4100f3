#pragma once
#include <functional>
#include <limits>
#include <vector>

namespace Engine {

// Whether a host that may wait between frames (a window at rest) needs the next frame, and how soon. The
// runtime adds its own bookkeeping (routines, starts, destructions, scene loads); modules that work over
// frames add a source; anything else that changes what is drawn between frames, or that moves on its own
// every frame (a list coasting, an animated material), asks with Request.
class FrameDemand {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();
    // Real seconds until the source wants a frame: 0 for the next one, Never when it has nothing to do.
    using Source = std::function<double()>;

    void Request() { _requested = true; }
    bool IsRequested() const { return _requested; }
    // Requests made from now on are for the next frame; the runtime calls it as a frame begins.
    void Clear() { _requested = false; }

    int AddSource(Source source);
    void RemoveSource(int id);
    // The soonest any source wants a frame, 0 when one was requested, Never at rest.
    double SecondsUntilWanted() const;

private:
    struct Entry {
        int id;
        Source source;
    };
    std::vector<Entry> _sources;
    int _lastId = 0;
    bool _requested = false;
};

} // namespace Engine
