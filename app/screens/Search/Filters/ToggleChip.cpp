#include "app/screens/Search/Filters/ToggleChip.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Gui::Components::Search {

// Found at creation too, so the panel can read a chip before the chip's first frame.
void ToggleChip::OnCreate() { toggle = GetComponent<Engine::Toggle>(); }

void ToggleChip::OnStart() {
    toggle = GetComponent<Engine::Toggle>();
    if (Engine::Text* caption = label.Get(); caption && searchFilter) caption->SetText(searchFilter->title);
}

bool ToggleChip::IsOn() const {
    const Engine::Toggle* control = toggle.Get();
    return control && control->IsOn();
}

void ToggleChip::Reset() {
    if (Engine::Toggle* control = toggle.Get()) control->SetOn(false);
}

} // namespace Gui::Components::Search
