#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Backend {

// The catalogue API's query language for "wines", read from the decoded query parameters. Parameters it does
// not know are ignored; malformed values are ignored rather than refused, as the app builds these from
// content.
class WineQuery {
public:
    static constexpr int DefaultPageSize = 30;
    static constexpr int MaxPageSize = 1000;

    static WineQuery FromParameters(const std::multimap<std::string, std::string>& parameters);

    // The boolean keys of the wine resource that a fragment "key=true" may require.
    static bool IsFlagKey(const std::string& key);

    std::vector<std::string> eans; // "ean[]" in request order
    std::string eanMultiple;
    std::string eanCarton;
    std::vector<std::string> words; // folded words of "customSearch"
    bool random = false;
    int pageSize = DefaultPageSize; // without "itemsPerPage": every wine of an EAN list, else DefaultPageSize
    std::string idVantor;
    std::vector<std::string> regions; // folded
    std::vector<std::string> colours; // folded
    std::optional<double> minPrice;
    std::optional<double> maxPrice;
    std::vector<std::string> flags;      // keys that must be true
    bool promotion = false;              // "promotion=true": only wines with a promotion
    std::vector<std::string> packagings; // folded texts the "conditionnement" must contain, any of them
};

} // namespace Backend
