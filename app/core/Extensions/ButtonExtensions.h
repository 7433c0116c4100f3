#pragma once
#include "engine/ui/Button.h"

#include <functional>

namespace Extensions::ButtonExtensions {

// Removes every click listener of the button and adds one that calls `onClickAction` when it is set.
void SetOnClickListener(Engine::Button& button, std::function<void()> onClickAction);

} // namespace Extensions::ButtonExtensions
