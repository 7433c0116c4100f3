/*
 * Measures the pointer from a rectangle's corner by plain subtraction, which needs both positions
 * in the same units; the corner's z is dropped.
 */
#include "app/core/Extensions/RectTransformExtensions.h"

#include "engine/ui/PointerRouter.h"

namespace Extensions::RectTransformExtensions {

Engine::Vector2 GetMouseClickPosition(const Engine::RectTransform& rectTransform) {
    const Engine::Vector3 corner = rectTransform.GetWorldCorners()[0];
    return Engine::PointerRouter::Current().GetPrimaryPosition() - Engine::Vector2{corner.x, corner.y};
}

} // namespace Extensions::RectTransformExtensions
