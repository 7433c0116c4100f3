#pragma once
#include "engine/core/Component.h"

#include <vector>

namespace Gui::Components {

class GuiAccordion;

// Keeps at most one of the accordions under it open.
class GuiAccordionGroup : public Engine::Component {
public:
    void OnAccordionOpen(GuiAccordion& obj);
    std::size_t GetAccordionCount() const { return _accordions.size(); }

protected:
    void OnCreate() override;

private:
    std::vector<Engine::WeakRef<GuiAccordion>> _accordions;
};

} // namespace Gui::Components
