/*
 * Gathers the filter chips of the scene and turns their state and the price range into one request
 * fragment. ApplyFilters rebuilds the fragment and then raises onApplyFilters, so a listener can
 * read RequestFilter() right away.
 */
#include "app/screens/Search/Filters/SearchFilterManager.h"

#include "app/screens/Search/Filters/DoubleSlider.h"
#include "app/screens/Search/Filters/ToggleChip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

namespace Gui::Components::Search {

void SearchFilterManager::OnCreate() {
    toggleChips.clear();
    const Engine::Scene& scene = GetSceneObject().GetScene();
    // Searches every root of the scene, so chips need not sit below this object. Chips created
    // afterwards are not in the list.
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i)
        for (ToggleChip* chip : scene.GetRoot(i).GetComponentsInChildren<ToggleChip>(true))
            toggleChips.emplace_back(chip);
}

void SearchFilterManager::ResetFilters(bool search) {
    if (DoubleSlider* price = priceSlider.Get()) price->Reset();
    for (const auto& chip : toggleChips)
        if (ToggleChip* c = chip.Get()) c->Reset();
    ApplyFilters(search);
}

void SearchFilterManager::ApplyFilters(bool search) {
    BuildRequest();
    onApplyFilters.Invoke(search);
}

// Starts from an empty string each time, so fragments do not pile up. Destroyed chips and chips
// without a filter add nothing.
void SearchFilterManager::BuildRequest() {
    std::string request;
    for (const auto& chip : toggleChips)
        if (const ToggleChip* c = chip.Get(); c && c->IsOn() && c->Filter()) request += c->Filter()->query;
    // A range of 10 to 50 adds "&prixVente[between]=10..50"; with both sliders at their bounds
    // nothing is added.
    if (const DoubleSlider* price = priceSlider.Get(); price && price->IsSet())
        request += fmt::format("&prixVente[between]={}..{}", price->minValue, price->maxValue);
    requestFilter = std::move(request);
}

} // namespace Gui::Components::Search
