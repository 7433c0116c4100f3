#pragma once
#include <string>

namespace API::Models {

// The reply to a favourites backup: the code to type on another phone, and the stored data.
struct PostFavoritesResponse {
    std::string id;
    std::string data;
};

} // namespace API::Models
