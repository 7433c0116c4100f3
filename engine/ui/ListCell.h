#pragma once
#include "engine/core/Component.h"

namespace Engine {

// Marks a row of a list: whatever it and its children draw stays inside its rectangle, its own shadow aside.
// A renderer may then leave it out, unwalked, while that rectangle (and shadow) is out of sight.
class ListCell : public Component {};

} // namespace Engine
