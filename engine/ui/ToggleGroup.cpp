/*
 * Tracks its toggles by weak reference and, when one reports that it is on, turns the others off.
 * Its loops over toggles walk the copy made by GetToggles, not the stored list.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace Engine {

std::vector<Toggle*> ToggleGroup::GetToggles() const {
    std::vector<Toggle*> toggles;
    for (const auto& t : _toggles)
        if (Toggle* toggle = t.Get()) toggles.push_back(toggle);
    return toggles;
}

Toggle* ToggleGroup::GetActiveToggle() const {
    for (Toggle* t : GetToggles())
        if (t->IsOn()) return t;
    return nullptr;
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : _toggles)
        if (t.Get() == &toggle) return;
    _toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are swept out along the way.
    std::erase_if(_toggles, [&](const WeakRef<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyTurnedOn(Toggle& toggle) {
    for (Toggle* t : GetToggles())
        if (t != &toggle) t->SetOn(false);
}

void ToggleGroup::OnDestroy() {
    // SetGroup calls back into Unregister, which erases from _toggles, so this must not iterate
    // that list itself.
    for (Toggle* t : GetToggles()) t->SetGroup(nullptr);
}

} // namespace Engine
