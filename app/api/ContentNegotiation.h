#pragma once
#include <cstddef>

namespace API {

// The MIME kinds a request can send or accept; ApiManager maps each to its string.
enum class ContentNegotiation {
    JsonLd = 0,
    GraphQl = 1,
    JsonApi = 2,
    Hal = 3,
    Yaml = 4,
    Csv = 5,
    Html = 6,
    ApplicationXml = 7,
    TextXml = 8,
    Json = 9,
};
// How many kinds there are: one past the last.
inline constexpr std::size_t ContentNegotiationCount = std::size_t(ContentNegotiation::Json) + 1;

} // namespace API
