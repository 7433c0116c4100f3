#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Gui::Components::Search {

class DoubleSlider;
class ToggleChip;

// The filter panel: chips and a price range, made into the filter part of the search's request.
class SearchFilterManager : public Engine::Component {
public:
    // Raised by ApplyFilters; true asks for a search at once.
    Engine::Event<bool> onApplyFilters;
    Engine::WeakRef<DoubleSlider> priceSlider;

    // Price range and chips back off, then ApplyFilters(search).
    void ResetFilters(bool search);
    void ApplyFilters(bool search);
    // The fragments of the chips that are on, in panel order, then the price range when it is set.
    void BuildRequest();
    const std::string& RequestFilter() const { return requestFilter; }
    const std::vector<Engine::WeakRef<ToggleChip>>& GetToggleChips() const { return toggleChips; }

protected:
    void OnCreate() override;

private:
    std::vector<Engine::WeakRef<ToggleChip>> toggleChips;
    std::string requestFilter;
};

} // namespace Gui::Components::Search
