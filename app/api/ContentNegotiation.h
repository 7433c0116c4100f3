#pragma once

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

} // namespace API
