#pragma once
#include "engine/core/Component.h"

namespace Gui::Components {

// Lays its rectangle out again, at once, each time its object is shown.
class ForceLayoutUpdate : public Engine::Component {
public:
    void RebuildLayout();

protected:
    void OnEnable() override { RebuildLayout(); }
};

} // namespace Gui::Components
