/*
 * Raises the click event for pointer and code clicks alike, if interactable.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::Click() {
    if (IsInteractable()) _onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

} // namespace Engine
