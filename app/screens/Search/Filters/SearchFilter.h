#pragma once
#include "engine/core/Asset.h"

#include <string>

namespace Data::SearchFilters {

// One filter chip of the search: its caption and the request fragment it adds. The fragment goes right
// after the searched text as it is, so it carries its own leading "&".
class SearchFilter : public Engine::Asset {
public:
    std::string title;
    std::string query;
};

} // namespace Data::SearchFilters
