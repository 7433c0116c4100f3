#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/screens/Search/SearchModule.h"

#include <string>

namespace Engine {
class Image;
}

namespace Modules::SearchModule::Scripts::Custom {

// The search module for catalogue wines: suggestions are wine names (25 at most), results go to the
// recycling list under the result block (800 at most), and `searchQuery` (the filter panel's part)
// narrows both.
class CustomSearchModule : public Base::SearchModule<API::Interfaces::IWineObject> {
public:
    static constexpr int AutoSearchItemCount = 25;
    static constexpr int SearchItemCount = -1; // the lookups' 800

    Engine::WeakRef<Engine::SceneObject> noResultContainer;
    Engine::WeakRef<Engine::Image> overlayImage;
    std::string searchQuery;

    void ResetModule() override;
    void OnSubmitInputField(std::string searchText) override;
    void SubmitAutoSearch(std::string searchText) override;
    void DisplaySearchResults(std::shared_ptr<const ResultList> results) override;

    void SetSearchQuery(std::string newQuery) { searchQuery = std::move(newQuery); }
    // Submits the field's text as it is, possibly empty (a search on the filters alone).
    void Search();
    // Shows the results of a prepared query (the home page's categories), leaving the history alone.
    void SearchWithQuery(const std::string& customQuery);
    void FillInputField(const std::string& wineCategoryTitle);
    void OnAutoSearchResponse(std::shared_ptr<const ResultList> results);
    void OnSearchResponse(std::shared_ptr<const ResultList> results) {
        DisplaySearchResults(std::move(results));
    }

    // The suggestions shown, in order (what the suggestions list holds).
    std::vector<std::string> GetSuggestions() const;

protected:
    void RequestResults(const std::string& searchText, unsigned ticket) override;

private:
    unsigned _queryTicket = 0;
};

} // namespace Modules::SearchModule::Scripts::Custom
