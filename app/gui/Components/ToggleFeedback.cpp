/*
 * Copies a toggle's state into a text style, once at start and then on each change the toggle
 * reports.
 */
#include "app/gui/Components/ToggleFeedback.h"

#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Gui::Components {

void ToggleFeedback::OnStart() {
    SetToggleState(IsOn(), false);
    if (toggle) toggle->OnValueChanged().Add(*this, [this](bool on) { SetToggleState(on, false); });
}

// A missing toggle counts as off, so the text starts in the normal style.
bool ToggleFeedback::IsOn() const { return toggle && toggle->IsOn(); }

void ToggleFeedback::SetToggleState(bool state, bool) {
    if (text) text->SetStyle(state ? Engine::Text::Bold | Engine::Text::Underline : Engine::Text::Normal);
}

} // namespace Gui::Components
