/*
 * Hands file writes to one worker thread through a queue under one mutex. Save keeps the newest
 * write of a path in _pending and the path itself once in _order; Run moves the front path to
 * _writing and calls its write with the lock released.
 */
#include "engine/io/FileSaver.h"

namespace Engine {

FileSaver::FileSaver() : _worker([this] { Run(); }) {}

FileSaver::~FileSaver() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _worker.join();
}

void FileSaver::Save(const std::filesystem::path& path, Write write) {
    {
        std::lock_guard lock(_mutex);
        // try_emplace leaves `write` untouched when the path already waits, so it can still be
        // moved below; the path keeps its place in the queue.
        auto [at, added] = _pending.try_emplace(path, std::move(write));
        if (added)
            _order.push_back(path);
        else
            at->second = std::move(write);
    }
    _wake.notify_one();
}

void FileSaver::Flush() {
    std::unique_lock lock(_mutex);
    _written.wait(lock, [this] { return _pending.empty() && !_writing; });
}

void FileSaver::Flush(const std::filesystem::path& path) {
    std::unique_lock lock(_mutex);
    _written.wait(lock, [this, &path] { return !IsPending(path); });
}

bool FileSaver::IsPending(const std::filesystem::path& path) const {
    return _pending.contains(path) || _writing == path;
}

void FileSaver::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_order.empty(); });
        // At a stop, what waits is still written: the loop ends on an empty queue only.
        if (_order.empty()) return;
        // Set under the same lock that empties _pending, so a Flush cannot miss the write between
        // the two.
        _writing = std::move(_order.front());
        _order.pop_front();
        auto node = _pending.extract(*_writing);
        lock.unlock();
        node.mapped()();
        lock.lock();
        _writing.reset();
        _written.notify_all();
    }
}

} // namespace Engine
