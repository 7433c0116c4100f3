#pragma once

namespace Engine {

// A component on a cell of a recycling scroll view, told each time its cell is bound to an index.
class ScrollCellReceiver {
public:
    virtual ~ScrollCellReceiver() = default;
    virtual void ScrollCellIndex(int index) = 0;
};

} // namespace Engine
