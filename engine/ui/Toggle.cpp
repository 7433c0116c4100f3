#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace Engine {

void Toggle::SetOn(bool value) {
    Apply(value, true);
}

void Toggle::SetOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (_group == group) return;
    if (_group) _group->Unregister(*this);
    _group = group;
    if (!_group) return;
    _group->Register(*this);
    if (_isOn) _group->NotifyTurnedOn(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    _checkGraphic = graphic;
    if (graphic) graphic->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (!IsInteractable()) return;
    if (_isOn && _group && !_group->GetAllowSwitchOff()) return;
    SetOn(!_isOn);
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::Apply(bool value, bool notify) {
    if (_isOn == value) return;
    _isOn = value;
    if (Graphic* check = _checkGraphic.Get()) check->SetEnabled(value);
    if (_isOn && _group) _group->NotifyTurnedOn(*this);
    if (notify) _onValueChanged.Invoke(value);
}

} // namespace Engine
