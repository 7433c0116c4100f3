/*
 * Waits for the end of each frame, then gives original the size of other, one axis at a time.
 */
#include "app/gui/Components/CopySize.h"

#include "engine/ui/RectTransform.h"

namespace Gui::Components {

Engine::Routine CopySize::CopyAtEndOfFrames() {
    for (;;) {
        co_await Engine::EndOfFrame{};
        if (!original || !other) continue;
        const Engine::Vector2 size = other->GetSize();
        // Equal sizes are left alone, so a settled pair is not resized every frame.
        if (original->GetSize() == size) continue;
        original->SetSizeAlong(Engine::Axis::Horizontal, size.x);
        original->SetSizeAlong(Engine::Axis::Vertical, size.y);
    }
}

} // namespace Gui::Components
