#pragma once
#include "app/screens/Search/Filters/SearchFilter.h"
#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace Content {

// The search's filter chips and the bounds of its price range, authored in
// assets/content/search_filters.json: {"price": {"min", "max"}, "filters": [{"title", "query"}, ...]}.
class SearchFilterContent {
public:
    std::vector<std::shared_ptr<Data::SearchFilters::SearchFilter>> filters;
    int minPrice = 0;
    int maxPrice = 150;

    static std::filesystem::path DefaultPath();
    static Engine::Result<SearchFilterContent> Load(const std::filesystem::path& file);
    // A chip without a caption or whose fragment does not start with "&" is refused, as it would show
    // nothing or break the request it is appended to.
    static Engine::Result<SearchFilterContent> Parse(std::string_view json);
};

} // namespace Content
