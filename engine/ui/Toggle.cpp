/*
 * Holds an on/off state and keeps a check graphic and a group in step with it. State changes go
 * through Apply; turning on tells the group, which turns the others off, and turning off does not
 * call the group, so the calls go no deeper.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetOn(bool value) { Apply(value, true); }

void Toggle::SetOnWithoutNotify(bool value) { Apply(value, false); }

void Toggle::SetGroup(ToggleGroup* group) {
    ToggleGroup* current = _group.Get();
    if (current == group) return;
    if (current) current->Unregister(*this);
    _group = group;
    if (!group) return;
    group->Register(*this);
    // A toggle that joins while on wins over the one already on.
    if (_isOn) group->NotifyTurnedOn(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _checkGraphic = graphic;
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (ToggleGroup* group = _group.Get(); _isOn && group && !group->GetAllowSwitchOff()) return;
    SetOn(!_isOn);
}

void Toggle::OnDestroy() { SetGroup(nullptr); }

void Toggle::Apply(bool value, bool notify) {
    if (_isOn == value) return;
    _isOn = value;
    if (Graphic* check = _checkGraphic.Get()) check->SetEnabled(value);
    // Runs even without notify: that silences this toggle's event, not those of the toggles the
    // group turns off.
    if (ToggleGroup* group = _group.Get(); _isOn && group) group->NotifyTurnedOn(*this);
    if (notify) _onValueChanged.Invoke(value);
}

} // namespace Engine
