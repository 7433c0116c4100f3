/*
 * Listens to the accordions found below its object at creation and, when one opens, closes the
 * others that are open.
 */
#include "app/gui/Components/GuiAccordionGroup.h"

#include "app/gui/Components/GuiAccordion.h"

namespace Gui::Components {

void GuiAccordionGroup::OnCreate() {
    for (GuiAccordion* accordion : GetSceneObject().GetComponentsInChildren<GuiAccordion>()) {
        _accordions.emplace_back(accordion);
        accordion->onOpen.Add(*this, [this](GuiAccordion& opened) { OnAccordionOpen(opened); });
    }
}

void GuiAccordionGroup::OnAccordionOpen(GuiAccordion& obj) {
    // The opener already reports itself as open here, so it must be skipped or it would be closed
    // again. The weak references let destroyed accordions drop out.
    for (const Engine::WeakRef<GuiAccordion>& ref : _accordions)
        if (GuiAccordion* other = ref.Get(); other && other != &obj && other->IsOpen())
            other->CloseAccordion(true);
}

} // namespace Gui::Components
