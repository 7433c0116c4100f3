#pragma once
#include "engine/core/Object.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Engine {

// The listeners of one subject, each an implementation of the interface `I`, told in the order they were
// added. The list does not own them: a listener that is an engine object is linked weakly and skipped
// (then dropped) once it is destroyed; any other listener must remove itself before it goes.
//
// While the list is being told (ForEach), a listener may remove itself or others, or add new ones: one
// removed is not told any more, even in the pass under way; one added is told from the next pass on.
template <class I> class ListenerList {
public:
    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    // Adds `listener` unless it is already there.
    void Add(I& listener) {
        DropDestroyed();
        if (Find(&listener) == _entries.end()) _entries.push_back({&listener, LifeOf(&listener)});
    }
    void Remove(const I& listener) {
        if (auto it = Find(&listener); it != _entries.end()) _entries.erase(it);
    }
    bool Contains(const I& listener) const { return Find(&listener) != _entries.end(); }
    bool Empty() const {
        return std::none_of(_entries.begin(), _entries.end(), [](const Entry& e) { return e.Alive(); });
    }

    // Calls `tell(listener)` for every listener, on a copy of the list checked against the list itself
    // before each call, so that the rules above hold however the calls change it.
    template <class F> void ForEach(F&& tell) {
        DropDestroyed();
        if (_entries.empty()) return;
        const std::vector<Entry> pass = _entries;
        for (const Entry& entry : pass)
            if (entry.Alive() && IsListed(entry)) tell(*entry.listener);
    }

private:
    struct Entry {
        I* listener;
        // Null when the listener is not an engine object.
        std::shared_ptr<Object::Life> life;
        bool Alive() const { return !life || life->alive; }
    };

    auto Find(const I* listener) const {
        return std::find_if(_entries.begin(), _entries.end(),
                            [&](const Entry& e) { return e.listener == listener && e.Alive(); });
    }
    // Called for an entry of the pass that is still alive, so the listener at that address is still the
    // one the entry was made for.
    bool IsListed(const Entry& entry) const {
        return std::any_of(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.listener == entry.listener; });
    }
    void DropDestroyed() {
        std::erase_if(_entries, [](const Entry& e) { return !e.Alive(); });
    }

    std::vector<Entry> _entries;
};

} // namespace Engine
