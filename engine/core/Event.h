#pragma once
#include "engine/core/Isolated.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Identifies one handler of an event, for removing it.
using EventConnection = std::uint64_t;

// A multicast event. Invoke calls a snapshot of the handlers, so a handler may add or remove handlers
// (itself included) while it runs; handlers bound to an object are skipped and dropped once it is gone.
// A handler that throws is logged; the others still run.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventConnection Add(Handler handler) { return AddEntry(std::move(handler), nullptr); }
    EventConnection Add(const Object& owner, Handler handler) {
        return AddEntry(std::move(handler), owner.LifeToken());
    }

    void Remove(EventConnection connection) {
        std::erase_if(_entries, [&](const Entry& e) { return e.id == connection; });
    }
    // Removes every handler bound to `owner`.
    void RemoveAll(const Object& owner) {
        std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner.LifeToken(); });
    }
    // Replaces every handler with this one (an assignment, not an addition).
    EventConnection Set(Handler handler) {
        _entries.clear();
        return Add(std::move(handler));
    }
    // The same, bound to `owner`: the handler is dropped when it is destroyed.
    EventConnection Set(const Object& owner, Handler handler) {
        _entries.clear();
        return Add(owner, std::move(handler));
    }
    void Clear() { _entries.clear(); }

    bool HasListeners() const {
        for (const Entry& e : _entries)
            if (!e.owner || e.owner->alive) return true;
        return false;
    }

    void Invoke(Args... args) {
        if (_entries.empty()) return;
        std::erase_if(_entries, [](const Entry& e) { return e.owner && !e.owner->alive; });
        const std::vector<Entry> snapshot = _entries;
        for (const Entry& e : snapshot) {
            if (e.owner && !e.owner->alive) continue;
            Isolated([&] { (*e.handler)(args...); }, [] { return "An event handler"; });
        }
    }

private:
    struct Entry {
        EventConnection id;
        std::shared_ptr<const Handler> handler;
        std::shared_ptr<Object::Life> owner;
    };

    EventConnection AddEntry(Handler handler, std::shared_ptr<Object::Life> owner) {
        if (!handler) return 0;
        const EventConnection id = ++_lastId;
        _entries.push_back({id, std::make_shared<const Handler>(std::move(handler)), std::move(owner)});
        return id;
    }

    std::vector<Entry> _entries;
    EventConnection _lastId = 0;
};

} // namespace Engine
