#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Marks a row of a list: whatever its children draw stays inside its rectangle. A renderer may then leave
// them all out, unwalked, while the row's rectangle is out of sight.
class ListCell : public Component {};

} // namespace Engine
