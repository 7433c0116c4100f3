#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Children in a row, top to bottom.
class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

} // namespace Engine
