/*
 * Binds one search filter to the toggle on the same object, so that a panel can read whether the
 * filter is chosen and switch it off again.
 */
#pragma once
#include "app/screens/Search/Filters/SearchFilter.h"
#include "engine/core/Component.h"

#include <memory>

namespace Engine {
class Text;
class Toggle;
} // namespace Engine

namespace Gui::Components::Search {

// A filter chip: an on/off control showing its filter's caption.
class ToggleChip : public Engine::Component {
public:
    Engine::WeakRef<Engine::Text> label;
    std::shared_ptr<const Data::SearchFilters::SearchFilter> searchFilter;

    bool IsOn() const;
    void Reset();
    // Null while no filter is assigned; the chip shares ownership, so do not keep the raw pointer
    // beyond it.
    const Data::SearchFilters::SearchFilter* Filter() const { return searchFilter.get(); }
    Engine::Toggle* GetToggle() const { return toggle.Get(); }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::WeakRef<Engine::Toggle> toggle;
};

} // namespace Gui::Components::Search
