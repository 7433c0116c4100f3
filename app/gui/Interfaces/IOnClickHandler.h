#pragma once
#include <functional>

namespace Gui::Interfaces {

// Something clicked that reports the object it shows.
template <class T> class IOnClickHandler {
public:
    virtual ~IOnClickHandler() = default;
    // With `removeAllListeners` the action replaces the previous ones; otherwise it is added to them.
    virtual void AddOnClickListener(std::function<void(T)> onClickAction, bool removeAllListeners) = 0;
};

} // namespace Gui::Interfaces
