/*
 * Defers work to a later frame. Post stamps each item with the current frame number, and the
 * network phase handler calls Drain, which runs the items with older stamps in posting order. The
 * demand source looks at the same list, so it stops answering Never while anything waits.
 */
#include "sdk/cloud/MainThreadQueue.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <exception>
#include <fmt/format.h>

namespace Sdk::Cloud {

MainThreadQueue::MainThreadQueue()
    : _phaseHandler(
          Engine::Runtime::Current().AddPhaseHandler(Engine::FramePhase::Network, [this] { Drain(); })),
      _demandSource(Engine::Runtime::Current().Demand().AddSource(
          [this] { return _pending.empty() ? Engine::FrameDemand::Never : 0.0; })) {}

MainThreadQueue::~MainThreadQueue() {
    // With no current runtime there is nothing left to unregister from.
    if (auto* runtime = Engine::Runtime::CurrentOrNull()) {
        runtime->RemovePhaseHandler(_phaseHandler);
        runtime->Demand().RemoveSource(_demandSource);
    }
}

void MainThreadQueue::Post(std::function<void()> work) {
    _pending.push_back({Engine::Runtime::Current().GetClock().frameCount, std::move(work)});
}

void MainThreadQueue::PostToCurrent(std::function<void()> work) {
    auto* runtime = Engine::Runtime::CurrentOrNull();
    if (!runtime) {
        Engine::Log::Warning("[Cloud] No runtime to continue on; a completion is dropped");
        return;
    }
    runtime->Service<MainThreadQueue>().Post(std::move(work));
}

void MainThreadQueue::Drain() {
    const auto frame = Engine::Runtime::Current().GetClock().frameCount;
    // Work posted while draining belongs to this frame and waits for the next one.
    std::size_t due = 0;
    while (due < _pending.size() && _pending[due].frame < frame) ++due;
    // Stamps do not decrease along the list, so the due items form a prefix: with 7, 7, 8 in frame
    // 8, the first two run.
    if (due == 0) return;
    // Moved out first, because a running item may post more and reallocate _pending.
    std::vector<Item> run(std::make_move_iterator(_pending.begin()),
                          std::make_move_iterator(_pending.begin() + due));
    _pending.erase(_pending.begin(), _pending.begin() + due);
    for (auto& item : run) {
        // Caught per item, so one failure does not keep the rest from running.
        try {
            item.work();
        } catch (const std::exception& e) {
            Engine::Log::Error(fmt::format("[Cloud] A continuation failed: {}", e.what()));
        } catch (...) {
            Engine::Log::Error("[Cloud] A continuation failed");
        }
    }
}

} // namespace Sdk::Cloud
