#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Sdk::Cloud {

// Runs work on the main thread in the network phase of a later frame than the one it was posted in, so a
// continuation never runs inside the callback that completed its task. One per runtime
// (Runtime::Current().Service<MainThreadQueue>()); work still queued when the runtime ends is dropped.
class MainThreadQueue {
public:
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(std::function<void()> work);
    // Posts to the current runtime's queue; without a runtime the work is dropped with a warning.
    static void PostToCurrent(std::function<void()> work);

private:
    struct Item {
        std::uint64_t frame;
        std::function<void()> work;
    };
    void Drain();

    int _phaseHandler;
    int _demandSource;
    std::vector<Item> _pending;
};

} // namespace Sdk::Cloud
