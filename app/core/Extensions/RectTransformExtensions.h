#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Extensions::RectTransformExtensions {

// The primary pointer's position minus the world position of the rectangle's bottom-left corner.
Engine::Vector2 GetMouseClickPosition(const Engine::RectTransform& rectTransform);

} // namespace Extensions::RectTransformExtensions
