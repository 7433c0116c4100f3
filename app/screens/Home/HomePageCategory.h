#pragma once
#include "sdk/cloud/FieldReader.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Home {

// One block of the home page, as an editor wrote it in the document store ("home_page").
struct HomePageCategory {
    std::string Name;
    // Opened by the show-more item at the end of the block; empty: no such item.
    std::string CustomQuery;
    std::vector<std::string> Eans;
    std::int32_t SortOrder = 0;
    // Not read from the document: only the recommendations block, built by the app, goes without.
    bool ShowMore = true;

    static constexpr auto Properties =
        std::tuple{Sdk::Cloud::Property("Name", &HomePageCategory::Name),
                   Sdk::Cloud::Property("CustomQuery", &HomePageCategory::CustomQuery),
                   Sdk::Cloud::Property("Eans", &HomePageCategory::Eans),
                   Sdk::Cloud::Property("SortOrder", &HomePageCategory::SortOrder)};
};

} // namespace Home
