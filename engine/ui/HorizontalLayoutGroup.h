#pragma once
#include "engine/ui/LinearLayoutGroup.h"

namespace Engine {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

} // namespace Engine
