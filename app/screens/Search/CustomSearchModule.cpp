/*
 * Sends text searches, suggestion lookups and prepared queries to WineManager and shows what comes
 * back. Answers arrive later through callbacks, so each request carries a ticket and an outdated
 * answer is dropped: _queryTicket covers prepared queries, while the other two use the tickets of
 * the base module. Submitted text reaches RequestResults and returns through AcceptResults; a
 * prepared query goes straight to DisplaySearchResults. When there is no WineManager, each path
 * carries on with a null result, which is shown like an empty one.
 */
#include "app/screens/Search/CustomSearchModule.h"

#include "app/api/Managers/WineManager.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollView.h"

#include <fmt/format.h>

namespace Modules::SearchModule::Scripts::Custom {

void CustomSearchModule::ResetModule() {
    SearchModule::ResetModule();
    // Makes the answer to a running prepared query outdated, so it cannot bring results back after
    // the reset.
    ++_queryTicket;
    if (Components::SearchInputField* field = SearchInputFieldRef.Get()) field->ClearInputField();
    ChangeState(Base::SearchState::Default);
    if (Engine::Image* overlay = overlayImage.Get()) {
        overlay->SetAlpha(0);
        // An image with zero alpha can still catch touches, so it is also taken out of hit
        // testing.
        overlay->SetRaycastTarget(false);
    }
}

// A submitted text replaces a running prepared query, whose late answer would otherwise overwrite
// the newer results.
void CustomSearchModule::OnSubmitInputField(std::string searchText) {
    ++_queryTicket;
    SearchModule::OnSubmitInputField(std::move(searchText));
}

void CustomSearchModule::RequestResults(const std::string& searchText, unsigned ticket) {
    Managers::WineManager* wines = Managers::WineManager::Instance();
    if (!wines) {
        // Answers with null under the same ticket, so the request is still completed.
        AcceptResults(ticket, nullptr);
        return;
    }
    wines->SearchWine(searchText,
                      Engine::Guarded(*this,
                                      [this, ticket](std::shared_ptr<const ResultList> results) {
                                          AcceptResults(ticket, std::move(results));
                                      }),
                      searchQuery, SearchItemCount);
}

// Old suggestions are cleared before the lookup, so they do not stand beside newer text while it
// runs. With empty text they are cleared only in the FocusTyping state.
void CustomSearchModule::SubmitAutoSearch(std::string searchText) {
    if (!searchText.empty() || GetState() == Base::SearchState::FocusTyping)
        if (StringGuiList* suggestions = AutoCompletionGuiList.Get()) suggestions->ClearList();
    Managers::WineManager* wines = Managers::WineManager::Instance();
    // Captured by value in the callback, which later compares it with the ticket then current.
    const unsigned ticket = AutoSearchTicket();
    if (!wines) {
        OnAutoSearchResponse(nullptr);
        return;
    }
    wines->SearchWine(searchText,
                      Engine::Guarded(*this,
                                      [this, ticket](std::shared_ptr<const ResultList> results) {
                                          // The text changed since it was asked: a newer answer is coming, or
                                          // none is wanted.
                                          if (IsCurrentAutoSearch(ticket))
                                              OnAutoSearchResponse(std::move(results));
                                      }),
                      searchQuery, AutoSearchItemCount);
}

// Null and empty answers are treated alike: the list is emptied and hidden. GetSuggestions relies
// on that active flag.
void CustomSearchModule::OnAutoSearchResponse(std::shared_ptr<const ResultList> results) {
    StringGuiList* suggestions = AutoCompletionGuiList.Get();
    if (!suggestions) return;
    if (!results || results->empty()) {
        suggestions->ClearList();
        suggestions->GetSceneObject().SetActive(false);
        return;
    }
    std::vector<std::string> names;
    names.reserve(results->size());
    // Each entry is dereferenced, so the list must not hold null wines.
    for (const auto& wine : *results) names.push_back(wine->GetDisplayName());
    suggestions->GetSceneObject().SetActive(true);
    suggestions->Setup(names);
}

// Reads the names back from the items in the list instead of a stored copy. A missing or hidden
// list gives an empty vector.
std::vector<std::string> CustomSearchModule::GetSuggestions() const {
    std::vector<std::string> shown;
    StringGuiList* suggestions = AutoCompletionGuiList.Get();
    if (!suggestions || !suggestions->GetSceneObject().IsActiveSelf()) return shown;
    // The search can include the object it starts from, so the list itself is left out and only
    // its items are returned.
    for (auto* item : suggestions->GetSceneObject()
                          .GetComponentsInChildren<Gui::Builders::Interfaces::IBuilder<std::string>>(false))
        if (&item->GetSceneObject() != &suggestions->GetSceneObject()) shown.push_back(item->GetObject());
    return shown;
}

// Shows submitted and prepared searches alike. A null result counts as 0 wines, which empties the
// list and brings up the no-result notice.
void CustomSearchModule::DisplaySearchResults(std::shared_ptr<const ResultList> results) {
    ChangeState(Base::SearchState::Result);
    const std::size_t count = results ? results->size() : 0;
    Engine::Log::Warning(fmt::format("Search results: {}", count));
    Engine::SceneObject* block = resultLoopContainer.Get();
    if (block) {
        // The data goes in before the view is refilled below, so that cells are not built from the
        // previous results.
        if (auto* list = block->GetComponentInChildren<Gui::Components::List::ContainSearchList>(true)) {
            if (results)
                list->results.assign(results->begin(), results->end());
            else
                list->results.clear();
        }
        if (auto* view = block->GetComponentInChildren<Engine::RecyclingScrollView>(true)) {
            // The count has to be set before the refill, which starts again at the first entry.
            view->SetTotalCount(static_cast<int>(count));
            view->RefillCells(0);
        }
    }
    // Also hides the notice left by an earlier empty search.
    if (Engine::SceneObject* empty = noResultContainer.Get()) empty->SetActive(count == 0);
}

// Without an input field it submits an empty string, which leaves a search on searchQuery alone.
void CustomSearchModule::Search() {
    const Components::SearchInputField* field = SearchInputFieldRef.Get();
    OnSubmitInputField(field ? field->GetValue() : std::string());
}

// Does not go through OnSubmitInputField. Results still pending from a text search are dropped
// first, then the query takes its own ticket.
void CustomSearchModule::SearchWithQuery(const std::string& customQuery) {
    DropPendingResults();
    ChangeState(Base::SearchState::Searching);
    const unsigned ticket = ++_queryTicket;
    Managers::WineManager* wines = Managers::WineManager::Instance();
    if (!wines) {
        DisplaySearchResults(nullptr);
        return;
    }
    wines->SearchWineWithCustomQuery(
        customQuery,
        Engine::Guarded(*this,
                        [this, ticket](std::shared_ptr<const ResultList> results) {
                            // If this query took ticket 4 and a text was submitted since,
                            // _queryTicket is 5 and the answer is ignored.
                            if (ticket == _queryTicket) OnSearchResponse(std::move(results));
                        }),
        SearchItemCount);
}

void CustomSearchModule::FillInputField(const std::string& wineCategoryTitle) {
    if (Components::SearchInputField* field = SearchInputFieldRef.Get()) field->Fill(wineCategoryTitle);
}

} // namespace Modules::SearchModule::Scripts::Custom
