/*
 * Holds the message, link and picture address of one headband, with the table that ties stored
 * field names to the members they fill.
 */
#pragma once
#include "sdk/cloud/FieldReader.h"

#include <string>
#include <tuple>

namespace Home {

// The headband's content, from an active "headband" document.
struct InfoBarData {
    std::string ImageUrl;
    std::string Url;
    std::string Text;
    // ReadHeadbands already queries for documents where this is true.
    bool IsActive = false;

    // A new member needs its own entry here to be read from the document.
    static constexpr auto Properties = std::tuple{Sdk::Cloud::Property("ImageUrl", &InfoBarData::ImageUrl),
                                                  Sdk::Cloud::Property("Url", &InfoBarData::Url),
                                                  Sdk::Cloud::Property("Text", &InfoBarData::Text),
                                                  Sdk::Cloud::Property("IsActive", &InfoBarData::IsActive)};
};

} // namespace Home
