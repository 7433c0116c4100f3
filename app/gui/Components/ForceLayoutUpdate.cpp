/*
 * Recomputes the layout of the object's rectangle on the spot; an object without a RectTransform
 * is left alone.
 */
#include "app/gui/Components/ForceLayoutUpdate.h"

#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"

namespace Gui::Components {

void ForceLayoutUpdate::RebuildLayout() {
    if (Engine::RectTransform* rect = Engine::RectTransform::Of(GetSceneObject()))
        Engine::LayoutUpdater::RebuildNow(*rect);
}

} // namespace Gui::Components
