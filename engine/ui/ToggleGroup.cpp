#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

Toggle* ToggleGroup::GetActiveToggle() const {
    for (Toggle* t : _toggles)
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(_toggles.begin(), _toggles.end(), &toggle) == _toggles.end()) _toggles.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(_toggles, &toggle);
}

void ToggleGroup::NotifyTurnedOn(Toggle& toggle) {
    const std::vector<Toggle*> others = _toggles;
    for (Toggle* t : others)
        if (t != &toggle) t->SetOn(false);
}

void ToggleGroup::OnDestroy() {
    const std::vector<Toggle*> toggles = _toggles;
    for (Toggle* t : toggles)
        t->SetGroup(nullptr);
}

} // namespace Engine
