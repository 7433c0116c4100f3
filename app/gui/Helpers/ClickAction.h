#pragma once
#include <functional>
#include <vector>

namespace Gui::Helpers {

// The click action of an item: replaced or added to, then called with the item's object.
template <class T> class ClickAction {
public:
    void Add(std::function<void(T)> action, bool removeAll) {
        if (removeAll) _actions.clear();
        if (action) _actions.push_back(std::move(action));
    }
    void Invoke(const T& value) const {
        const std::vector<std::function<void(T)>> snapshot = _actions;
        for (const auto& action : snapshot) action(value);
    }

private:
    std::vector<std::function<void(T)>> _actions;
};

} // namespace Gui::Helpers
